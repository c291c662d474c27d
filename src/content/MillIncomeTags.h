#pragma once

namespace lw {

class GameScene;
class MillObjects;
class WorldTapInput;

// Puts the amount of each machine's waiting store income over its cash stack (StoreIncomeTags on
// a HUD layer under the panels), each tag tapping through the stack's registered world target.
// Called by the mill's builder once the stacks' targets are registered; the behaviour is kept by
// the mill's objects.
void AddStoreIncomeTags(GameScene& scene, MillObjects& mill, const WorldTapInput& taps);

}  // namespace lw
