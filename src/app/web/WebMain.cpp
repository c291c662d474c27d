// loomworks in a browser: the same window loop as the desktop (FrameLoop over SDL2's emscripten
// drivers), called from the page's animation frames. The page (index.html, loomworks-page.js)
// mounts the save folder from IndexedDB and takes the save lock before main() runs; this host
// tells it when a save committed (so it copies the folder back), when the first game frame is
// drawn, and what a script line played through window.loomworks.run printed.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/DesktopAdService.h"
#include "app/FontSet.h"
#include "app/GameSession.h"
#include "app/JsonlAnalytics.h"
#include "app/LogHaptics.h"
#include "app/LogNotifications.h"
#include "app/ScriptReader.h"
#include "app/web/BrowserAppFacts.h"
#include "app/web/BrowserShare.h"
#include "app/web/BrowserStore.h"
#include "app/window/EventPump.h"
#include "app/window/FrameLoop.h"
#include "app/window/GameWindow.h"
#include "app/window/Renderer.h"
#include "app/window/SdlAudioDevice.h"
#include "content/GameHost.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/DataPaths.h"

namespace {

// clang-format off
// 0: saving; 1: the game is open in another tab; 2: the browser gives no storage.
EM_JS(int, lw_page_storage_state, (), { return Module.lwStorage ? Module.lwStorage.state : 2; });
EM_JS(char*, lw_page_storage_reason, (), {
    var text = (Module.lwStorage && Module.lwStorage.reason) || "";
    var size = lengthBytesUTF8(text) + 1, at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});
EM_JS(void, lw_page_saved, (), { Module.lwSaved(); });
EM_JS(void, lw_page_first_frame, (), { Module.lwFirstFrame(); });
EM_JS(void, lw_page_run_done, (int failed, const char* text), { Module.lwRunDone(failed, UTF8ToString(text)); });
EM_JS(void, lw_page_ended, (const char* why), { Module.lwEnded(UTF8ToString(why)); });
EM_JS(int, lw_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, lw_page_height, (), { return window.innerHeight | 0; });
// clang-format on

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace lw {
namespace {

// Everything a browser game owns, made once and kept for the page's life.
class BrowserGame {
public:
    explicit BrowserGame(const WindowOptions& options)
        : options_(options),
          started_(std::chrono::steady_clock::now()),
          window_(options.game.screen, std::cerr),
          store_(MakeStore()),
          data_(*store_),
          analytics_("/tmp/analytics.jsonl", WallSeconds),
          app_(LW_VERSION),
          services_{ads_, analytics_, haptics_, notifications_, share_, audio_.Service(), app_} {}

    bool Start() {
        if (!window_.ok) return false;
        Log::Info("Window: WebGL {}", reinterpret_cast<const char*>(window_.gl.GetString(GL_VERSION)));
        fonts_ = std::make_unique<FontSet>(FontSet::DefaultList());
        renderer_ = std::make_unique<Renderer>(window_.gl, *fonts_);
        session_ = std::make_unique<GameSession>(data_, services_, LW_VERSION, options_.game.seed,
                                                 options_.game.timeScale);
        session_->AddStepListener([this](float dt) { ads_.Update(dt); });
        session_->Input().SetOverlay(
            &ads_.Overlay(), [this] { return ads_.Showing(); }, [this] { ads_.Skip(); });
        events_ = std::make_unique<EventPump>(window_, *session_);
        loop_ = std::make_unique<FrameLoop>(
            FrameLoop::Parts{window_, *events_, *session_, *renderer_, ads_, audio_,
                             [this] { return app_.QuitRequested(); }, started_},
            options_, std::cerr);
        return true;
    }

    // One animation frame of the page.
    void Frame() {
        if (ended_) return;
        const FrameLoop::TurnEnd end = loop_->Turn();
        if (loop_->GameFrameDrawn() && !readyTold_) {
            readyTold_ = true;
            lw_page_first_frame();
        }
        FinishRunIfDone();
        if (end.quit) End("The game has ended: reload the page to play on.");
    }

    // Plays one script line (as `--script -` would); the page hears what it printed when it has run.
    void Run(const std::string& line) {
        if (ended_) {
            lw_page_run_done(1, "the game has ended");
            return;
        }
        try {
            const ScriptSetup probe = ScriptSetupForRun();
            auto statements = ScriptReader::ReadAll(line, ScriptCommandTable::Standard(), "page",
                                                    ScriptReadOptions{static_cast<bool>(probe.screenshot)});
            runOut_.str("");
            runOut_.clear();
            session_->UseScript(std::make_unique<ScriptRunner>(
                std::move(statements), "page", session_->Host(), session_->Input(), ScriptSetupForRun()));
            running_ = true;
        } catch (const std::exception& e) {
            lw_page_run_done(1, e.what());
        }
    }

    // The page was hidden or is going away (true) or shown again (false): as the desktop going to
    // the background, the game saves, and the save is copied to IndexedDB at once.
    void Hidden(bool hidden) {
        if (!session_ || ended_) return;
        if (hidden) session_->Input().CancelAllPointers();
        session_->SetPaused(hidden);
        if (hidden) SaveNow();
    }

private:
    std::unique_ptr<BrowserStore> MakeStore() {
        const std::filesystem::path file = PreferenceFilePath("/save");
        const int state = lw_page_storage_state();
        char* reason = lw_page_storage_reason();
        std::string why = reason;
        std::free(reason);
        if (state == 0) {
            try {
                return std::make_unique<BrowserStore>(file, [] { lw_page_saved(); });
            } catch (const std::exception& e) {
                why =
                    std::string("The saved game cannot be opened (") + e.what() + "): progress is not kept.";
            }
        }
        if (why.empty()) why = "This browser gives the game no storage: progress is not kept.";
        return std::make_unique<BrowserStore>(file, why);
    }

    ScriptSetup ScriptSetupForRun() {
        ScriptSetup setup = loop_->WindowScriptSetup();
        setup.stateOut = &runOut_;
        return setup;
    }

    void FinishRunIfDone() {
        if (!running_) return;
        if (session_->ScriptFailure()) {
            running_ = false;
            lw_page_run_done(1, session_->ScriptFailure()->c_str());
            return;
        }
        ScriptRunner* script = session_->Script();
        if (script && !script->Finished()) return;
        running_ = false;
        const std::string out = runOut_.str();
        session_->UseScript(nullptr);
        lw_page_run_done(0, out.c_str());
    }

    void SaveNow() {
        try {
            store_->Flush();
        } catch (const std::exception& e) {
            Log::Error("Store: saving failed: {}", e.what());
        }
    }

    void End(const char* why) {
        ended_ = true;
        loop_->LogSummary();
        session_->Quit();
        SaveNow();
        if (running_) {
            running_ = false;
            lw_page_run_done(session_->ScriptFailure() ? 1 : 0, session_->ScriptFailure()
                                                                    ? session_->ScriptFailure()->c_str()
                                                                    : runOut_.str().c_str());
        }
        lw_page_ended(why);
        emscripten_cancel_main_loop();
    }

    WindowOptions options_;
    std::chrono::steady_clock::time_point started_;
    GameWindow window_;
    std::unique_ptr<BrowserStore> store_;
    DataManager data_;
    DesktopAdService ads_;
    JsonlAnalytics analytics_;
    LogHaptics haptics_;
    LogNotifications notifications_;
    BrowserShare share_;
    SdlAudioDevice audio_;
    BrowserAppFacts app_;
    PlatformServices services_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<EventPump> events_;
    std::unique_ptr<FrameLoop> loop_;
    std::ostringstream runOut_;
    bool running_ = false;
    bool readyTold_ = false;
    bool ended_ = false;
};

BrowserGame* gGame = nullptr;

void FrameCallback() {
    try {
        gGame->Frame();
    } catch (const std::exception& e) {
        std::cerr << "loomworks: " << e.what() << "\n";
        lw_page_ended(e.what());
        emscripten_cancel_main_loop();
    }
}

}  // namespace
}  // namespace lw

extern "C" {

EMSCRIPTEN_KEEPALIVE void lw_run(const char* line) {
    if (lw::gGame) lw::gGame->Run(line);
}

EMSCRIPTEN_KEEPALIVE void lw_page_hidden(int hidden) {
    if (lw::gGame) lw::gGame->Hidden(hidden != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
    lw::WindowOptions options;
    // The page passes a test's choices from its address (?seed=N&timeScale=K) as these arguments.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--seed") options.game.seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (name == "--time-scale") {
            const float scale = std::strtof(argv[i + 1], nullptr);
            if (scale >= 0.01f && scale <= 1000.0f) options.game.timeScale = scale;
        }
    }
    // The canvas's CSS fills the page. A window made at a size the canvas does not have makes SDL
    // take the canvas's own size, and follow it when the page is resized or turned.
    options.game.screen = {std::max(1, lw_page_width()) + 1, std::max(1, lw_page_height()) + 1};
    try {
        lw::gGame = new lw::BrowserGame(options);
        if (!lw::gGame->Start()) {
            lw_page_ended("This browser cannot give the game a WebGL2 picture.");
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "loomworks: " << e.what() << "\n";
        lw_page_ended(e.what());
        return 1;
    }
    emscripten_set_main_loop(lw::FrameCallback, 0, 0);
    return 0;
}
