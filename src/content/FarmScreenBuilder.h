#pragma once

namespace lw {

class GameScene;

// Builds the farm screen and the machine shop with their HUD buttons into the game scene. Idempotent.
void BuildFarmScreens(GameScene& scene);

}  // namespace lw
