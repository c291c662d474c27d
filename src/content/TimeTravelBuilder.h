#pragma once

namespace lw {

class GameScene;
class TimeTravelScreens;

// Builds time travel into the game scene: the HUD time-travel button, the parents of the screen
// and of its result pop-up, and the two object templates (registered with the game manager under
// TimeTravelScreens' resource paths) that make the screen and the pop-up each time they open.
// Call once, after BuildScreens (the pop-up that says no video can be shown is its).
void BuildTimeTravel(GameScene& scene);

// The time-travel objects of a scene built by BuildTimeTravel; null when there are none.
TimeTravelScreens* FindTimeTravelScreens(const GameScene& scene);

}  // namespace lw
