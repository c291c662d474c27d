#pragma once
#include <memory>

#include "content/PlatformServices.h"
#include "content/SceneConfig.h"
#include "core/BehaviourSet.h"
#include "platform/base/Event.h"

namespace lw {

struct Runtime;
class DataManager;
class UIRoot;
class UIManager;
class Scene;
class Node;
class Camera;
class InputRouter;
class GameManager;
class GameDatabase;
class GameplayView;
class GameStartFromHere;
class HapticTouchManager;
class SoundController;
class AnalyticsEvents;
class EffectsUtil;
class AdsManager;
class FeedbackBridge;
class FarmWorkerPlacement;
class TutorialGuides;
class SaveScheduler;
class SaveNotice;
class HudLayout;
class ModelLibrary;
struct WorldScenery;

// The game scene (scene index 1), built from the scene data: the world's node tree, the UI tree
// with its screens, and every game object, wired together. It owns them all; destroying it tears
// the scene down (a prestige or a restart builds a new one).
class GameScene {
public:
    GameScene(Runtime& runtime, DataManager& data, const PlatformServices& services,
              const SceneConfig& config);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // One frame of the scene's own objects (after the runtime's tick): behaviours, then the end of
    // frame for the UI and world trees.
    void Frame();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    Runtime& runtime;
    DataManager& data;
    // What the tutorials show (hands, dialogs), for scripts and tests; outlives the UI tree.
    std::unique_ptr<TutorialGuides> tutorialGuides;
    std::unique_ptr<Scene> world;
    // The perspective world camera, attached to the rig node that the camera controller moves.
    std::unique_ptr<Camera> mainCamera;
    Node* cameraRig = nullptr;
    // The world's models (assets/models/) and its scenery and camera values (scene/world.json).
    std::unique_ptr<ModelLibrary> models;
    std::unique_ptr<WorldScenery> scenery;
    std::unique_ptr<UIRoot> ui;
    // Routes pointer, pinch, wheel and back-key input to the UI, else to the world handlers.
    std::unique_ptr<InputRouter> input;
    std::unique_ptr<UIManager> uiManager;
    std::unique_ptr<GameManager> gameManager;
    std::unique_ptr<GameDatabase> gameDatabase;
    GameplayView* gameplayView = nullptr;  // owned by the UI tree
    // Where every HUD control sits (scene/hud.json); the builders place their controls with it.
    std::unique_ptr<HudLayout> hudLayout;
    std::unique_ptr<HapticTouchManager> haptics;
    std::unique_ptr<SoundController> soundController;
    std::unique_ptr<AnalyticsEvents> analytics;
    std::unique_ptr<EffectsUtil> effects;
    std::unique_ptr<AdsManager> ads;
    std::unique_ptr<FeedbackBridge> feedback;
    std::unique_ptr<GameStartFromHere> gameStart;
    BehaviourSet behaviours;
    // The periodic and coalesced saves, run at the end of every frame, and the HUD's notice when
    // they fail.
    std::unique_ptr<SaveScheduler> saves;
    std::unique_ptr<SaveNotice> saveNotice;

private:
    void BuildWorld();
    void LinkBuilders();
    void BuildGameplayScreen();
    std::unique_ptr<Behaviour> startups_;
    Subscription worldTweenGuard_;
    std::unique_ptr<FarmWorkerPlacement> farmPlacement_;
};

}  // namespace lw
