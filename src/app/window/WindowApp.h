#pragma once
#include <ostream>
#include <string>

#include "app/HeadlessRunner.h"

namespace lw {

// Options of a run with a window (the game's own options are shared with headless runs; `seconds`
// is not used).
struct WindowOptions {
    HeadlessOptions game;
    // With a path: render `frames` frames, write the last one there as PNG and quit.
    std::string screenshot;
    int frames = 0;
    // Draw as fast as possible instead of at the display rate.
    bool unpaced = false;
    // Every change drawn in full at the display's rate, also while the player only watches or a
    // panel covers the works (see RedrawPolicy).
    bool fullRate = false;
    // With a path: one line per frame drawn, "CLOCK_SECONDS FRAME_MS DRAW_MS" (the game clock's time,
    // as dump-state's "tilematch" "clock" gives it; the frame's game step
    // and drawing, without the wait to the display rate), for measuring what a scene costs.
    std::string frameTimes;
    // Adds the renderer's still life (RenderCheck.h) to each game scene.
    bool renderCheck = false;
};

// Opens the game window and plays until the player quits (window close, SIGINT/SIGTERM, the game's
// own quit), the script quits or the screenshot is written; the game saves on the way out and when
// the window loses focus. Returns the exit code: 0, or 1 when the window cannot be opened or the
// script failed (the reason is on `err`).
int RunWindow(const WindowOptions& options, std::ostream& err);

}  // namespace lw
