#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

namespace lw::tools {

// The longest simulation (about 31 years of play), as the game's own --seconds.
inline constexpr double kMaxSimulatedSeconds = 1e9;

// `loomworks-tool simulate --seconds N [--seed S] [--bot NAME] [--json] [--data-dir DIR]`: plays
// the real game headless with a bot player, for balancing.
struct SimulateOptions {
    double seconds = 600.0;  // 0..kMaxSimulatedSeconds
    std::uint64_t seed = 1;
    std::string bot = "greedy";
    bool json = false;
    // The game's own preference store in this folder; an in-memory store when absent.
    std::optional<std::string> dataDir;
};

// Runs the game from its loading scene at 1/60 s frames with the recording services, the seed
// given and a fixed date (2030-06-15 12:00 UTC), so the same options give the same run. The bot
// starts once the game has started and plays to the end; then the game quits as the app does
// (saving). Writes a timeline row every simulated minute and a summary, or with `json` only the
// JSON object, to `out`, and returns that object: "seconds", "bot", "seed", "money", "gems",
// "bizCoins" (text forms), "bundlesPicked", "bobbinsMade", "clothWoven", "ordersClaimed",
// "purchases" (counts by kind and "total"), "firstLoomSeconds" (null when no loom was built),
// "timeline" (per minute) and "gameData" (the saved record).
// Throws std::invalid_argument for an unknown bot or a negative or non-finite length.
nlohmann::ordered_json RunSimulation(const SimulateOptions& options, std::ostream& out);

void AddSimulateCommand(CLI::App& root);

}  // namespace lw::tools
