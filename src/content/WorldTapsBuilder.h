#pragma once

namespace lw {

class GameScene;

// Builds the tap targets of every tappable object of the world (machines, vehicles, workers, the farm) into the game scene. Idempotent.
void BuildWorldTaps(GameScene& scene);

}  // namespace lw
