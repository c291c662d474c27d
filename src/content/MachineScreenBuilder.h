#pragma once

namespace lw {

class GameScene;

// Builds the machine screen and its driver's selection, upgrade and build steps into the game scene. Idempotent.
void BuildMachineScreen(GameScene& scene);

}  // namespace lw
