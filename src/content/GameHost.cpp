/*
 * Keeps at most one scene alive and drives it over a single shared runtime. LoadSceneAsync only
 * records a request; Frame advances it after the current scene has run, and SwitchTo then replaces
 * that scene. Pause and Quit reach the game scene alone.
 */
#include "content/GameHost.h"

#include <algorithm>
#include <stdexcept>

#include "content/GameScene.h"
#include "content/LoadingScene.h"
#include "core/GameManager.h"
#include "core/SaveFormat.h"
#include "platform/store/DataManager.h"
#include "platform/ui/UIRoot.h"

namespace lw {

GameHost::GameHost(DataManager& data, const PlatformServices& services, SceneConfig config,
                   std::string version)
    : data_(data), services_(services), config_(std::move(config)), version_(std::move(version)) {
    loading_ = std::make_unique<LoadingScene>(runtime_, *this, version_, services_.analytics);
}

GameHost::~GameHost() {
    // Scenes use runtime_, and GameScene's destructor cancels work on it, so they go first.
    game_.reset();
    loading_.reset();
}

std::shared_ptr<const SceneLoadOperation> GameHost::LoadSceneAsync(int sceneIndex) {
    if (sceneIndex != kLoadingScene && sceneIndex != kGameScene)
        throw std::invalid_argument("No scene with index " + std::to_string(sceneIndex));
    // Replaces a request still under way, whose operation then stops advancing.
    pending_ = std::make_shared<SceneLoadOperation>();
    pendingIndex_ = sceneIndex;
    return pending_;
}

void GameHost::Frame(float unscaledDt) {
    runtime_.Tick(unscaledDt);
    if (game_)
        game_->Frame();
    else if (loading_)
        loading_->Frame();

    if (pending_) {
        if (pending_->progress < 0.9f) {
            // From 0, progress reads 0.3, 0.6, 0.9 over three frames, and the fourth switches.
            pending_->progress = std::min(0.9f, pending_->progress + kLoadStep);
        } else {
            pending_->progress = 1.0f;
            pending_->isDone = true;
            const int index = pendingIndex_;
            // Cleared before the switch, so a request made while the new scene is built isn't
            // lost.
            pending_.reset();
            SwitchTo(index);
        }
    }
}

void GameHost::SwitchTo(int sceneIndex) {
    // The old scene goes before the new one is built, as its destructor would cancel the
    // newcomer's work too.
    game_.reset();
    loading_.reset();
    runtime_.scheduler.CancelAll();
    runtime_.routines.StopAll();
    runtime_.tweens.KillAll();
    sceneIndex_ = sceneIndex;
    if (sceneIndex == kGameScene) {
        // Before any record is read: an older save's records in today's format.
        SaveFormat::Bring(data_);
        game_ = std::make_unique<GameScene>(runtime_, data_, services_, config_);
        game_->gameManager->sceneLoader = this;
    } else {
        loading_ = std::make_unique<LoadingScene>(runtime_, *this, version_, services_.analytics);
    }
}

void GameHost::Pause(bool paused) {
    if (game_) game_->OnApplicationPause(paused);
}

void GameHost::Quit() {
    if (game_) game_->OnApplicationQuit();
    data_.Flush();
}

UIRoot* GameHost::CurrentUI() const {
    if (game_) return game_->ui.get();
    if (loading_) return loading_->ui.get();
    return nullptr;
}

}  // namespace lw
