#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace lw {

// Options of a headless run of the game.
struct HeadlessOptions {
    double seconds = 60.0;
    std::optional<std::string> dataDir;
    std::uint64_t seed = 1;
};

// Runs the real game without a window for `seconds` of simulated time at 1/60 s frames, from the
// loading scene on, then quits the way the app quits (saving). Writes a short summary to `out`.
// Returns the process exit code.
int RunHeadless(const HeadlessOptions& options, std::ostream& out);

}  // namespace lw
