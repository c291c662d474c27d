#pragma once
#include <memory>
#include <string>

#include "content/PlatformServices.h"
#include "content/SceneConfig.h"
#include "core/SceneLoader.h"
#include "platform/base/Runtime.h"

namespace lw {

class DataManager;
class GameScene;
class LoadingScene;
class UIRoot;

// Runs the game's scenes frame by frame: it starts in the loading scene, which loads the game
// scene; a later request (a prestige) loads the game scene again. Scene loads take a few frames
// and the switch happens at the end of a frame. Owns the runtime and the current scene; the store
// and the services belong to the caller (the app or a test).
class GameHost : public ISceneLoader {
public:
    static constexpr int kLoadingScene = 0;
    static constexpr int kGameScene = 1;
    static constexpr float kLoadStep = 0.3f;  // load progress per frame

    GameHost(DataManager& data, const PlatformServices& services, SceneConfig config, std::string version);
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // One frame of `unscaledDt` seconds.
    void Frame(float unscaledDt);
    // The app goes to the background (true) or comes back (false).
    void Pause(bool paused);
    // The app quits: the scene's quit handlers run (the game saves), then the store is flushed.
    void Quit();

    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int sceneIndex) override;

    Runtime& GetRuntime() { return runtime_; }
    int SceneIndex() const { return sceneIndex_; }
    GameScene* Game() const { return game_.get(); }
    LoadingScene* Loading() const { return loading_.get(); }
    // The UI tree of the scene being shown.
    UIRoot* CurrentUI() const;

private:
    void SwitchTo(int sceneIndex);

    DataManager& data_;
    PlatformServices services_;
    SceneConfig config_;
    std::string version_;
    Runtime runtime_;
    std::unique_ptr<LoadingScene> loading_;
    std::unique_ptr<GameScene> game_;
    int sceneIndex_ = kLoadingScene;
    std::shared_ptr<SceneLoadOperation> pending_;
    int pendingIndex_ = -1;
};

}  // namespace lw
