#pragma once
#include <filesystem>
#include <optional>

#include "tilematch/QivoLevelReward.h"

namespace lw {

class Camera;
class GameScene;
class Scene;
struct PlatformServices;
class QivoMatch_Integration;
class QivoMatchObjects;

// Builds the tile-match mini-game's place in the factory: the shared level and face catalogues
// (read once from `folder`), the game manager's qivoMatchGameParent (a hidden full-screen layer
// over the HUD) and mainUI, the template of the mini-game's root object under the resource path
// "QivoMatch_Game/QivoMatch_Integration" (its level table read anew at every opening), the HUD's
// play button QivoPlayButton (click sound and press pulse, then the game manager opens the
// mini-game) and the behaviour that runs the open mini-game once a frame after everything else
// (and, once the game has loaded, credits a reward left pending by a kill before HOME). The
// reward table is "rewards.json" in `folder`; without it a won level pays nothing (error line).
// The objects are kept by a QivoMatchObjects holder in the UI tree. Building twice builds nothing.
// Content that cannot be read leaves the button out, with an error line.
void BuildQivoMatch(GameScene& scene, const PlatformServices& services, const std::filesystem::path& folder);
void BuildQivoMatch(GameScene& scene, const PlatformServices& services);

// The holder made by BuildQivoMatch; null before.
QivoMatchObjects* FindQivoMatchObjects(GameScene& scene);
// The open mini-game's root object; null while it is closed.
QivoMatch_Integration* FindOpenQivoMatch(GameScene& scene);

// Pays the reward of winning puzzle level `level` into the works, as the win screen's HOME does
// (business coins, gems, manager cards; banked and credited through the same store commits), for
// a bot that plays the puzzle without its screens. The level numbers are left as they are.
// Returns what was paid; none when the mini-game was left out.
std::optional<QivoLevelReward> PayQivoLevelWin(GameScene& scene, int level);

// What a front end draws in place of the factory while the mini-game is open: its board's scene
// and camera (both null while it is closed, or while it has no controller yet).
struct OpenPuzzleWorld {
    const Scene* scene = nullptr;
    const Camera* camera = nullptr;
};
OpenPuzzleWorld FindOpenPuzzleWorld(GameScene& scene);

}  // namespace lw
