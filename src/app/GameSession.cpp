/*
 * Drives the game host through time: a frame's seconds are scaled, cut into equal steps, and for
 * each step the script acts first, then the listeners, then the host. After a host step the
 * session checks whether a new game scene has appeared and sets up its sound. Quitting has two
 * stages: a request only makes WantsQuit() true, and the owner must then call Quit(), after which
 * Advance() does nothing.
 */
#include "app/GameSession.h"

#include <cmath>

#include "content/AssetPaths.h"
#include "content/GameScene.h"
#include "content/SceneConfig.h"
#include "platform/base/Log.h"
#include "platform/services/IAudioSource.h"
#include "platform/store/DataManager.h"
#include "platform/ui/UIRoot.h"
#include "services/SoundController.h"

namespace lw {

GameSession::GameSession(DataManager& data, const PlatformServices& services, std::string version,
                         std::uint64_t seed, float timeScale)
    : data_(data),
      host_(data, services, SceneConfig::Load(FindAssetsDir() / "scene"), std::move(version)),
      input_(host_),
      timeScale_(timeScale > 0.0f ? timeScale : 1.0f) {
    host_.GetRuntime().random.Seed(seed);
}

GameSession::~GameSession() = default;

void GameSession::LoadScript(const std::string& path, ScriptRunner::Setup setup) {
    script_ = ScriptRunner::FromFile(path, host_, input_, std::move(setup));
}

std::vector<float> GameSession::Steps(float total, float maxStep) {
    std::vector<float> out;
    // Written as a negation so that NaN gives no steps either.
    if (!(total > 0.0f)) return out;
    // A little slack so that K/60 s is K steps despite rounding.
    const int n = std::max(1, static_cast<int>(std::ceil(total / maxStep - 1e-3f)));
    out.assign(static_cast<std::size_t>(n), total / static_cast<float>(n));
    return out;
}

void GameSession::Advance(float seconds) {
    if (quit_) return;
    for (float dt : Steps(seconds * timeScale_)) {
        if (script_ && !scriptFailure_) {
            try {
                if (!script_->Step(dt)) break;  // waiting for the script's next line
            } catch (const ScriptError& e) {
                scriptFailure_ = e.what();
                Log::Error(e.what());
                quitRequested_ = true;
            }
        }
        if (WantsQuit()) return;
        for (auto& listener : listeners_) listener(dt);
        host_.Frame(dt);
        gameSeconds_ += dt;
        ++steps_;
        // The token expires with the scene's UI, so a scene that replaces another is noticed even
        // if it has the same address.
        if (GameScene* game = host_.Game(); game && gameLife_.expired()) {
            gameLife_ = game->ui->LifeToken();
            OnNewGameScene();
        }
    }
    input_.Sync();
}

void GameSession::OnNewGameScene() {
    GameScene* game = host_.Game();
    SoundController* sound = game->soundController.get();
    if (!sound) return;
    const int music = data_.GetInt("Music", 0);
    const int effects = data_.GetInt("Sound", 0);
    if (music == 0 || music == 1) sound->BGSound(music == 1);
    if (effects == 0 || effects == 1) sound->SFXSound(effects == 1);
    if (sound->BgPlay) {
        sound->BgPlay->SetLoop(true);
        sound->BgPlay->Play();
    }
    Log::Info("Game scene started: music {}, sound {}", music == 1 ? "off" : "on",
              effects == 1 ? "off" : "on");
}

void GameSession::SetPaused(bool paused) {
    if (paused_ ? *paused_ == paused : !paused) return;  // the first "back" needs a "background" before it
    paused_ = paused;
    host_.Pause(paused);
}

void GameSession::Quit() {
    if (quit_) return;
    // Set before the host quits, so a nested call returns at once.
    quit_ = true;
    input_.CancelAllPointers();
    host_.Quit();
}

}  // namespace lw
