#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputHub.h"
#include "app/ScriptRunner.h"
#include "content/GameHost.h"
#include "content/PlatformServices.h"

namespace lw {

class DataManager;

// One run of the game as the app drives it, with or without a window: the host with its scenes,
// the input hub, the optional input script, and the clock stepping. Each frame's time is
// multiplied by the time scale and played in equal game steps of at most 1/60 s, so a faster clock
// plays the same game. When a game scene comes into being the stored "Music" and "Sound" settings
// are applied to its sound controller (1 mutes, 0 plays, anything else leaves the source as it is)
// and the looping music starts.
//
// Owned by the runner (headless or window); the store and the services must outlive it.
class GameSession {
public:
    static constexpr float kMaxStep = 1.0f / 60.0f;

    GameSession(DataManager& data, const PlatformServices& services, std::string version, std::uint64_t seed,
                float timeScale = 1.0f);
    ~GameSession();

    // Reads the script ("-": standard input, as it arrives); throws ScriptError when it cannot be
    // read or parsed.
    void LoadScript(const std::string& path, ScriptRunner::Setup setup = {});
    // Plays this script from now on (tests give one read from a pipe).
    void UseScript(std::unique_ptr<ScriptRunner> script) { script_ = std::move(script); }
    // Called with every game step's duration before the host runs it (the ad overlay's clock).
    void AddStepListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

    // Plays `seconds` of frame time (before the time scale). A script error stops the script and
    // is kept in ScriptFailure(); the session then wants to quit. While a script on standard input
    // waits for its next line (in the window), the rest of the time is not played: the game clock
    // is held until the line is there.
    void Advance(float seconds);
    // The window has drawn a frame (a script waiting for its screenshot goes on).
    void FrameDrawn() {
        if (script_) script_->FrameDrawn();
    }
    // The equal steps that `total` seconds are played in (at least one; none for 0).
    static std::vector<float> Steps(float total, float maxStep = kMaxStep);

    // The app is told to go to the background (true) or come back (false); repeated calls with the
    // same value after the first are ignored, so focus noise does not save twice.
    void SetPaused(bool paused);
    // Quits the game once (the scene's quit handlers save, the store flushes).
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool WantsQuit() const { return quitRequested_ || (script_ && script_->QuitRequested()); }
    bool HasQuit() const { return quit_; }

    ScriptRunner* Script() { return script_.get(); }
    const std::optional<std::string>& ScriptFailure() const { return scriptFailure_; }
    GameHost& Host() { return host_; }
    InputHub& Input() { return input_; }
    DataManager& Data() { return data_; }
    float TimeScale() const { return timeScale_; }
    double GameSeconds() const { return gameSeconds_; }
    long long StepCount() const { return steps_; }

private:
    void OnNewGameScene();

    DataManager& data_;
    GameHost host_;
    InputHub input_;
    std::unique_ptr<ScriptRunner> script_;
    std::vector<std::function<void(float)>> listeners_;
    std::optional<std::string> scriptFailure_;
    std::weak_ptr<const void> gameLife_;
    float timeScale_ = 1.0f;
    double gameSeconds_ = 0.0;
    long long steps_ = 0;
    std::optional<bool> paused_;
    bool quitRequested_ = false;
    bool quit_ = false;
};

}  // namespace lw
