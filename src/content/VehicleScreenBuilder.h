#pragma once

namespace lw {

class GameScene;

// Builds the vehicle screen (six tabs), its HUD button and the world taps that open it into the game scene. Idempotent.
void BuildVehicleScreen(GameScene& scene);

}  // namespace lw
