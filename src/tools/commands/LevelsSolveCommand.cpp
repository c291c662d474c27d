/*
 * Deals every sub-level of every playable level many times per mode and tabulates how often the
 * deals can be cleared. RunLevelsSolve loads the content and hands it to SolveLevels, which builds
 * each sub-level's layout once through Layout and then only swaps faces from deal to deal. Each
 * dealt board goes to one BoardSolver, which answers for the exact search, the greedy player and
 * the casual plays. Sub-level results are folded into one verdict per deal, and deals into one row
 * per level. The mode under test travels inside the LevelData itself, so SolveLevels changes it
 * while it works and puts it back afterwards.
 */
#include "tools/commands/LevelsSolveCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

#include "platform/base/Log.h"
#include "platform/base/QuietLog.h"
#include "platform/base/Random.h"
#include "platform/base/Runtime.h"
#include "tilematch/BoardSolver.h"
#include "tilematch/LevelRepository.h"
#include "tilematch/QivoGameLogic.h"
#include "tilematch/TiledMapReader.h"
#include "tools/ToolRegistry.h"

namespace lw::tools {

namespace {

// One sub-level's layout, built once: card positions and kinds and the face groups.
struct SubLevelLayout {
    // Runs parallel to kinds: index i is the same card in both, and the faces of a deal are
    // written back by that index.
    std::vector<BoardSolver::Card> cards;
    std::vector<int> kinds;
    FaceGroupMap groups;
    // Empty when the board was built; otherwise every deal of the level counts as stuck.
    std::string error;
};

// Builds a real game board just to read its layout, then lets it go. The runtime and the board
// live only for this call, so whatever the deals need later has to be put into the returned
// layout.
SubLevelLayout Layout(LevelData& level, int subLevel, SpriteScriptableWrapper& faces,
                      const std::vector<SpriteWithId>& normal) {
    Runtime runtime;
    BoardEnvironment env;
    env.runtime = &runtime;
    env.faces = &faces;
    env.normalFaces = &normal;
    QivoGameLogic board(nullptr, env);
    board.Init(level, subLevel);
    SubLevelLayout layout;
    // A build failure is recorded, not thrown, so that the level still gets its row in the table.
    layout.error = board.BuildError();
    layout.cards = BoardSolver::CardsOf(board);
    // Has to follow the same card order as CardsOf, because kinds[i] decides the face that
    // cards[i] later receives.
    for (const CardView* c : board.allCards) layout.kinds.push_back(c->specificTileID);
    layout.groups = board.FaceGroups();
    return layout;
}

}  // namespace

// Takes the levels as non-const because each level's mode is overwritten during its deals. Rows
// are written as levels finish, so a content error in a later level leaves the earlier rows
// already printed.
LevelsSolveReport SolveLevels(LevelsScriptableWrapper& levels, SpriteScriptableWrapper& faces,
                              const LevelsSolveOptions& options, std::ostream& out) {
    QuietLog quiet;
    const std::vector<SpriteWithId> normal = faces.MakeNormalFaces();
    LevelsSolveReport report;
    report.deals = options.deals;
    out << fmt::format("{} playable levels, {} deals per mode, search bound {} steps per sub-level\n",
                       levels.levels.size(), options.deals, options.maxSteps);
    const BoardSolver::CasualStyle style;
    out << "greedy player: complete a triple; else add to a face in the holder that its free cards can\n"
           "complete; else take the face with the most free cards; ties: the card that frees most\n";
    out << fmt::format(
        "casual player (% of {} plays per deal): takes a free card completing a triple with chance {:.2f},\n"
        "else one matching the holder with chance {:.2f}, else any free card; always looks from {} held\n\n",
        options.casualPlays, style.seeTriple, style.seePair, style.carefulAt);
    out << fmt::format("{:>5} {:>4} {:>4} {:>5} | {:<26} | {:<26} | {:<26}\n", "", "", "", "", "Easy",
                       "Medium", "Hard");
    out << fmt::format("{:>5} {:>4} {:>4} {:>5} | {:<26} | {:<26} | {:<26}\n", "level", "id", "subs", "cards",
                       "clr stk unk greedy casual%", "clr stk unk greedy casual%",
                       "clr stk unk greedy casual%");
    for (std::size_t p = 0; p < levels.levels.size(); ++p) {
        LevelData& level = *levels.levels[p];
        LevelSolveRow row;
        row.levelNumber = static_cast<int>(p) + 1;
        row.uniqueLevelId = level.uniqueLevelId;
        row.subLevels = static_cast<int>(level.miniLevel.size());
        std::vector<SubLevelLayout> layouts;
        for (int s = 0; s < row.subLevels; ++s) {
            // A map that cannot be read is an error of the content, not a level nobody clears.
            const TextAsset& map = level.miniLevel[static_cast<std::size_t>(s)];
            // Decoded here only to find errors; Layout works from the level itself. The check
            // comes before the mode is touched, so this throw leaves the level as it was. Only the
            // first error is reported.
            if (const auto decoded = TiledMapReader::Read(map.text, map.name); !decoded.ok())
                throw LevelContentError("level " + std::to_string(row.levelNumber) + ": " +
                                        decoded.errors.front());
            // Pushed in sub-level order, so layouts[s] belongs to sub-level s in the deal loop
            // below.
            layouts.push_back(Layout(level, s, faces, normal));
            row.cards += static_cast<int>(layouts.back().cards.size());
        }
        // DealFaces sees the mode through input.level, so the level's own value is kept here and
        // restored after the last mode.
        const LevelMode savedMode = level.levelMode;
        for (int m = 0; m < kLevelModeCount; ++m) {
            level.levelMode = static_cast<LevelMode>(m);
            for (int d = 0; d < options.deals; ++d) {
                // The seed depends only on the options, level, mode and deal number, so a deal
                // comes out the same whichever levels surround it. With 100 deals, Easy uses
                // offsets 0 to 99, Medium 7919 to 8018 and Hard 15838 to 15937, which do not
                // overlap. The generator is shared by the sub-levels of the deal, so they must be
                // dealt in order.
                Random random(options.seed * 0x9E3779B97F4A7C15ull +
                              static_cast<unsigned long long>(level.uniqueLevelId) * 1000003ull +
                              static_cast<unsigned long long>(m) * 7919ull +
                              static_cast<unsigned long long>(d));
                // Verdicts for the whole deal. A later sub-level can turn stuck or unknown on and
                // greedyCleared off, but never the reverse.
                bool stuck = false, unknown = false, greedyCleared = true;
                // One flag per casual play, since a play has to clear all the sub-levels itself.
                // With 0 plays the vector is empty and the casual steps do nothing.
                std::vector<bool> casualCleared(static_cast<std::size_t>(options.casualPlays), true);
                for (int s = 0; s < row.subLevels; ++s) {
                    SubLevelLayout& layout = layouts[static_cast<std::size_t>(s)];
                    // An unbuildable sub-level fails the deal for the search and both players. The
                    // loop goes on, but the flags can no longer recover.
                    if (!layout.error.empty()) {
                        stuck = true;
                        greedyCleared = false;
                        casualCleared.assign(casualCleared.size(), false);
                        continue;
                    }
                    SpriteScriptableWrapper::DealInput input;
                    input.cardKinds = layout.kinds;
                    input.subLevel = s;
                    input.level = &level;
                    input.spriteMappingForLevel = layout.groups;
                    const auto dealt = faces.DealFaces(input, normal, random);
                    if (!dealt.ok()) {
                        stuck = true;
                        greedyCleared = false;
                        casualCleared.assign(casualCleared.size(), false);
                        continue;
                    }
                    // A fresh copy for each deal keeps the shared layout free of faces from an
                    // earlier one.
                    std::vector<BoardSolver::Card> cards = layout.cards;
                    for (std::size_t i = 0; i < cards.size(); ++i) cards[i].face = dealt.faces[i].id;
                    const BoardSolver solver(cards);
                    const auto outcome = solver.Solve(options.maxSteps).outcome;
                    stuck = stuck || outcome == BoardSolver::Outcome::Stuck;
                    unknown = unknown || outcome == BoardSolver::Outcome::Unknown;
                    // Once the greedy player has failed a sub-level, the short circuit skips its
                    // play on the rest.
                    greedyCleared = greedyCleared && solver.Greedy().outcome == BoardSolver::Outcome::Cleared;
                    for (std::size_t k = 0; k < casualCleared.size(); ++k) {
                        // A new generator for each play and sub-level, so the player's choices do
                        // not depend on how many numbers earlier boards drew. The seed is mixed
                        // differently from the dealing seed, which keeps the two streams apart.
                        Random player((options.seed + 0x9E37ull) * 0x2545F4914F6CDD1Dull +
                                      static_cast<unsigned long long>(level.uniqueLevelId) * 1000003ull +
                                      static_cast<unsigned long long>(m) * 7919ull +
                                      static_cast<unsigned long long>(d) * 131ull + k * 17ull +
                                      static_cast<unsigned long long>(s));
                        casualCleared[k] = casualCleared[k] && solver.Casual(player, style).outcome ==
                                                                   BoardSolver::Outcome::Cleared;
                    }
                }
                row.casual[m] +=
                    static_cast<int>(std::count(casualCleared.begin(), casualCleared.end(), true));
                // Stuck outranks unknown: if one sub-level is proven stuck and another hits the
                // search bound, the deal is still lost. Each deal lands in exactly one of the
                // three counts, so they add up to options.deals.
                if (stuck) {
                    ++row.stuck[m];
                } else if (unknown) {
                    ++row.unknown[m];
                } else {
                    ++row.cleared[m];
                }
                if (greedyCleared) ++row.greedy[m];
            }
        }
        level.levelMode = savedMode;
        // At least 1, so that 0 casual plays prints 0.0 and does not divide by zero. With 100
        // deals of 10 plays, 437 cleared plays print as 43.7.
        const int plays = std::max(1, options.deals * options.casualPlays);
        // The widths 3, 3, 3, 6 and 7 with four spaces make 26, the column width used by the
        // headings and the row.
        auto cell = [&](int m) {
            return fmt::format("{:>3} {:>3} {:>3} {:>6} {:>7.1f}", row.cleared[m], row.stuck[m],
                               row.unknown[m], row.greedy[m], 100.0 * row.casual[m] / plays);
        };
        out << fmt::format("{:>5} {:>4} {:>4} {:>5} | {:<26} | {:<26} | {:<26}\n", row.levelNumber,
                           row.uniqueLevelId, row.subLevels, row.cards, cell(0), cell(1), cell(2));
        // Whole-number form of the 90 % test: of 100 deals, 89 cleared gives 8900 < 9000 and is
        // listed, while 90 is not. Unknown deals count against the level here, as they are not in
        // cleared.
        if (row.cleared[2] * 100 < 90 * options.deals) report.belowGoal.push_back(row.levelNumber);
        report.rows.push_back(row);
    }
    if (report.belowGoal.empty()) {
        out << "\nevery level is cleared without boosters in at least 90 % of its Hard deals\n";
    } else {
        out << "\nbelow 90 % cleared in Hard:";
        for (int n : report.belowGoal) out << " " << n;
        out << "\n";
    }
    return report;
}

LevelsSolveReport RunLevelsSolve(const std::string& folder, const LevelsSolveOptions& options,
                                 std::ostream& out) {
    try {
        LevelRepository repository(folder.empty() ? LevelRepository::FindShippedFolder()
                                                  : std::filesystem::path(folder));
        LevelsScriptableWrapper levels = repository.LoadCatalogue();
        // The table has to be applied before solving, because it makes the catalogue's levels
        // playable.
        levels.UpdateRCData(repository.LoadLevelTable());
        SpriteScriptableWrapper faces = repository.LoadFaces();
        return SolveLevels(levels, faces, options, out);
    } catch (const LevelContentError& e) {
        // Only content errors become a message and exit code 1; other exceptions pass through to
        // the caller.
        out << "error: " << e.what() << "\n";
        throw CLI::RuntimeError(1);
    }
}

// Uses the "levels" command if it is already there and creates it otherwise; get_subcommand
// reports a missing one by throwing.
void AddLevelsSolveCommand(CLI::App& root) {
    CLI::App* levels = nullptr;
    try {
        levels = root.get_subcommand("levels");
    } catch (const CLI::OptionNotFound&) {
        levels = root.add_subcommand("levels", "Check and study the tile-match levels");
    }
    CLI::App* solve = levels->add_subcommand(
        "solve",
        "Deal each level 100 times per mode and report how often an exact search without boosters "
        "clears it (\"unknown\" when the search bound is hit), how often a greedy player does and how often "
        "a casual player does (the share of --casual-plays plays per deal). The "
        "greedy player takes a card that completes a triple; else one whose face is in the holder when "
        "its free cards can complete it; else one of the face with the most free cards; ties go to the "
        "card that frees the most cards.");
    // Shared with the callback because parsing writes to these values and runs the callback after
    // this function has returned.
    auto folder = std::make_shared<std::string>();
    auto options = std::make_shared<LevelsSolveOptions>();
    solve->add_option("path", *folder, "Content folder (default: the shipped assets/tilematch)");
    solve->add_option("--deals", options->deals, "Deals per level and mode")->check(CLI::PositiveNumber);
    solve->add_option("--max-steps", options->maxSteps, "Search steps per sub-level deal before \"unknown\"")
        ->check(CLI::PositiveNumber);
    solve->add_option("--seed", options->seed, "Seed of the deals");
    solve->add_option("--casual-plays", options->casualPlays, "Casual player's plays per deal")
        ->check(CLI::NonNegativeNumber);
    solve->callback([folder, options] { RunLevelsSolve(*folder, *options, std::cout); });
}

static ToolCommandRegistrar levelsSolveRegistrar{"levels-solve", &AddLevelsSolveCommand};

}  // namespace lw::tools
