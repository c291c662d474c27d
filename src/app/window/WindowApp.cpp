/*
 * Runs the game in a window from start to exit code. Everything lives as a local of one function,
 * built in the order of need: window, data store, services, renderer, session, then the loop that
 * refers to them. Destruction goes the other way round, so the renderer is gone before the window
 * takes the GL context down.
 */
#include "app/window/WindowApp.h"

#include <chrono>
#include <thread>
#include <utility>

#include "app/DesktopAdService.h"
#include "app/DesktopAppFacts.h"
#include "app/FontSet.h"
#include "app/GameSession.h"
#include "app/JsonlAnalytics.h"
#include "app/LogHaptics.h"
#include "app/LogNotifications.h"
#include "app/window/ClipboardShare.h"
#include "app/window/EventPump.h"
#include "app/window/FrameLoop.h"
#include "app/window/GameWindow.h"
#include "app/window/Renderer.h"
#include "app/window/SdlAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/DataManager.h"
#include "platform/store/DataPaths.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace lw {
namespace {

using WallClock = std::chrono::steady_clock;

// Seconds since the system clock's epoch, used to stamp analytics. This clock can jump when the
// system time is set, so durations here come from the steady clock instead.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int RunWindow(const WindowOptions& options, std::ostream& err) {
    const auto started = WallClock::now();
    InstallStopSignals();
    GameWindow window(options.game.screen, err);
    // Leaves before the data folder is resolved or locked.
    if (!window.ok) return 1;
    Log::Info("Window: {} {}, vsync {}", window.gl.es ? "OpenGL ES" : "OpenGL",
              reinterpret_cast<const char*>(window.gl.GetString(GL_VERSION)), window.vsync ? "on" : "off");

    const auto dataDir = ResolveDataDir(options.game.dataDir);
    // Declared ahead of the store, so the lock is made before the database is opened and outlives
    // it.
    DataFolderLock lock(dataDir);
    SqlitePreferenceStore store(PreferenceFilePath(dataDir));
    DataManager data(store);
    DesktopAdService ads;
    if (options.game.noVideos) ads.SetVideosAvailable(false);
    JsonlAnalytics analytics(dataDir / "analytics.jsonl", WallSeconds);
    LogHaptics haptics;
    LogNotifications notifications;
    ClipboardShare share;
    const auto since = [&started] {
        return std::chrono::duration<double>(WallClock::now() - started).count();
    };
    Log::Info("Start-up: window after {:.3f} s", since());
    SdlAudioDevice audio;
    Log::Info("Start-up: audio after {:.3f} s", since());
    DesktopAppFacts app(LW_VERSION);
    const PlatformServices services{ads, analytics, haptics, notifications, share, audio.Service(), app};

    FontSet fonts(FontSet::DefaultList());
    Renderer renderer(window.gl, fonts);
    Log::Info("Start-up: renderer after {:.3f} s", since());
    GameSession session(data, services, LW_VERSION, options.game.seed, options.game.timeScale);
    // The ad service advances by the `dt` the session hands its step listeners, not by a timer of
    // its own. The lambda holds `ads` by reference, which works because `ads` is declared earlier
    // and outlives the session.
    session.AddStepListener([&ads](float dt) { ads.Update(dt); });
    session.Input().SetOverlay(
        &ads.Overlay(), [&ads] { return ads.Showing(); }, [&ads] { ads.Skip(); });
    EventPump events(window, session);
    // Either a stop signal or the game's own quit request ends the loop. `options` is kept by
    // reference.
    FrameLoop loop({window, events, session, renderer, ads, audio,
                    [&app] { return StopSignalled() || app.QuitRequested(); }, started},
                   options, err);
    // Loaded only now because the script's setup comes from the loop. A script that does not load
    // ends the run before the first turn.
    if (options.game.script) {
        try {
            session.LoadScript(*options.game.script, loop.WindowScriptSetup());
        } catch (const ScriptError& e) {
            err << "loomworks: " << e.what() << "\n";
            return 1;
        }
    }
    for (;;) {
        // `quit` is looked at before `rest`, so the last turn is not followed by a sleep. A `rest`
        // of 0.004 sleeps for at least 4 ms.
        const FrameLoop::TurnEnd end = loop.Turn();
        if (end.quit) break;
        if (end.rest > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(end.rest));
    }
    loop.LogSummary();
    // Comes before the failure check, so a run whose script failed still quits the session in the
    // ordinary way.
    session.Quit();
    if (session.ScriptFailure()) {
        err << "loomworks: " << *session.ScriptFailure() << "\n";
        return 1;
    }
    // A screenshot that could not be written also gives exit code 1.
    return loop.Ok() ? 0 : 1;
}

}  // namespace lw
