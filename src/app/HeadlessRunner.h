#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/Types.h"

namespace lw {

// Options of a headless run of the game.
struct HeadlessOptions {
    double seconds = 60.0;
    std::optional<std::string> dataDir;
    std::uint64_t seed = 1;
    // With a script the run lasts until the script quits or ends, and `seconds` is not used.
    std::optional<std::string> script;
    float timeScale = 1.0f;
    ScreenSize screen;
    // The rewarded-video stand-in has no video to show (to see the game without one).
    bool noVideos = false;
};

// Runs the real game without a window for `seconds` of simulated time at 1/60 s frames, from the
// loading scene on, then quits the way the app quits (saving). Writes a short summary to `out`.
// SIGINT and SIGTERM end the run early the same way. The data folder is locked for the run
// (DataFolderLock: a second game on it throws DataFolderBusy). Returns the process exit code: 0, or 1 when
// the script failed (its error is on `err`).
//
// Scripted runs use the recording services of HeadlessServices except for analytics, which go to
// analytics.jsonl in the data folder as in the window game.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

// Makes SIGINT and SIGTERM set a flag instead of ending the process; the runners poll it and quit
// the game (saving). Ignores SIGXFSZ, so that a save past the file size limit fails as a write
// error (the game goes on and tells the player) instead of killing the game.
void InstallStopSignals();
bool StopSignalled();

}  // namespace lw
