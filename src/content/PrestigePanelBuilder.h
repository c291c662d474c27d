#pragma once

namespace lw {

class GameScene;

// Builds the prestige panel, its HUD button and notification icon into the game scene. Idempotent.
void BuildPrestigePanel(GameScene& scene);

}  // namespace lw
