#pragma once

namespace lw {

class GameScene;

// Makes every tappable object of the world built so far take world taps: each node whose kind is
// a `Machines` name (machines, vehicles, workers, the farm) gets a tap target with its machine id,
// upgrade record, machine-screen indices and camera point. Nodes that already have a tap target
// (the manager office and figures, the store-income signs) are left as they are, which also makes
// a second call add nothing.
void BuildWorldTaps(GameScene& scene);

}  // namespace lw
