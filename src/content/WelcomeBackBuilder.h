#pragma once

namespace lw {

class GameScene;
class WelcomeBackView;

// Builds the welcome-back pop-up (screens/WelcomeBackView) over the HUD, under the general pop-up,
// and reads the time of the last save before anything of the new scene saves. Once per scene.
void BuildWelcomeBack(GameScene& scene);
WelcomeBackView* FindWelcomeBack(const GameScene& scene);

}  // namespace lw
