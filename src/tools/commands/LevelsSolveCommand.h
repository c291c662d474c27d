#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/SpriteScriptableWrapper.h"

namespace lw::tools {

// `loomworks-tool levels solve [PATH]`: how often the levels can be cleared.
//
// Every playable level (the level table's order) is dealt `deals` times per mode with the game's
// own dealing, from fixed seeds, and each deal is played without boosters twice: by an exact
// search (depth-first, remembering dead positions, bounded to `maxSteps` search steps per
// sub-level; a deal whose search hits the bound counts as "unknown", never as cleared or stuck)
// by the greedy player of BoardSolver::Greedy, and `casualPlays` times by the casual player of
// BoardSolver::Casual (a person picking among the free cards with a simple preference and some
// chance). A level is cleared when all its sub-levels are.
struct LevelsSolveOptions {
    int deals = 100;
    long long maxSteps = 200000;
    unsigned long long seed = 1;
    // Plays of the casual player (BoardSolver::Casual) on each deal, each from its own seed.
    int casualPlays = 10;
};

struct LevelSolveRow {
    int levelNumber = 0;  // position in the playable list, 1-based
    int uniqueLevelId = 0;
    int subLevels = 0;
    int cards = 0;  // over all sub-levels
    // Per mode (Easy, Medium, Hard): deals cleared by the search, proven stuck, unknown, and
    // cleared by the greedy player; deals that could not be dealt count as stuck.
    int cleared[3] = {};
    int stuck[3] = {};
    int unknown[3] = {};
    int greedy[3] = {};
    // Casual plays that cleared the level, of deals × casualPlays.
    int casual[3] = {};
};

struct LevelsSolveReport {
    int deals = 0;
    std::vector<LevelSolveRow> rows;
    // Levels cleared in fewer than 90 % of their Hard deals.
    std::vector<int> belowGoal;
};

// Solves the given content (catalogue made playable by the table) and writes the table to `out`.
// Throws LevelContentError, naming the level and the map, when a sub-level map cannot be read
// (a level that reads but cannot be built or dealt counts as stuck).
LevelsSolveReport SolveLevels(LevelsScriptableWrapper& levels, SpriteScriptableWrapper& faces,
                              const LevelsSolveOptions& options, std::ostream& out);

// Loads the content folder (the shipped one when empty) and solves it.
LevelsSolveReport RunLevelsSolve(const std::string& folder, const LevelsSolveOptions& options,
                                 std::ostream& out);

// Adds "solve" to the "levels" command.
void AddLevelsSolveCommand(CLI::App& root);

}  // namespace lw::tools
