#pragma once
#include <chrono>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/RedrawPolicy.h"
#include "app/ScriptRunner.h"
#include "app/window/WindowApp.h"

namespace lw {

class DesktopAdService;
class EventPump;
class GameSession;
class GameWindow;
class Renderer;
class SdlAudioDevice;

// One turn of the window's loop, the same for every host: the events are read, the game steps,
// and the frame is drawn when the redraw policy says so (through the kept world picture where it
// can), screenshots asked for are written, and the picture is swapped onto the screen. The
// desktop host calls Turn() in a loop and sleeps what it says; the browser host calls it from the
// page's animation frames, which pace it. Owned by the host, beside what it refers to.
class FrameLoop {
public:
    struct Parts {
        GameWindow& window;
        EventPump& events;
        GameSession& session;
        Renderer& renderer;
        DesktopAdService& ads;
        SdlAudioDevice& audio;
        // True when the player or the system asked the app to quit (signals, the game's quit).
        std::function<bool()> quitAsked;
        // When the host started (the start-up log lines count from it).
        std::chrono::steady_clock::time_point started;
    };
    // What a turn left to do.
    struct TurnEnd {
        bool quit = false;
        // Seconds to wait before the next turn, so that the loop keeps to the display's rate (the
        // desktop sleeps them; a browser's animation frames pace the loop themselves).
        double rest = 0.0;
    };

    FrameLoop(Parts parts, const WindowOptions& options, std::ostream& err);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // What a script needs of the window: its screenshots taken after the next frame drawn, its
    // resizes made as when a player drags the window's edge.
    ScriptSetup WindowScriptSetup();

    TurnEnd Turn();
    // Logs the frame counts of the run (once, when the loop ends).
    void LogSummary() const;
    // False when a screenshot could not be written.
    bool Ok() const { return ok_; }
    // The first frame of a game scene has been drawn.
    bool GameFrameDrawn() const { return firstGameFrame_; }
    double SinceStart() const;

private:
    using WallClock = std::chrono::steady_clock;

    Parts parts_;
    const WindowOptions& options_;
    std::ostream& err_;
    WallClock::time_point started_;
    WallClock::time_point last_;
    bool fixedStep_;
    bool paced_;
    double period_;
    // Only the offscreen driver needs the wait for the GPU; a real window's swap paces it.
    bool offscreen_;
    std::vector<std::string> pendingShots_;
    RedrawPolicy redraw_;
    std::ofstream frameLog_;
    int framesDrawn_ = 0, turns_ = 0, keptWorlds_ = 0;
    double drawSeconds_ = 0.0, frameSeconds_ = 0.0;
    bool ok_ = true;
    bool firstGameFrame_ = false;
};

}  // namespace lw
