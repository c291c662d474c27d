// The board solver against an independent reachability search, forced lines, the search bound,
// and the `levels solve` table.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/base/Random.h"
#include "tilematch/BoardSolver.h"
#include "tilematch/LevelRepository.h"
#include "tools/commands/LevelsSolveCommand.h"

namespace lw::tools {
namespace {

using Card = BoardSolver::Card;

// A chain in one layer: each card lies 8 rows above the previous one, so only the lowest card
// left is free and the picking order is forced.
std::vector<Card> Chain(const std::vector<int>& faces) {
    // Cards are stored from the lowest up, so index i is also the i-th pick: the card at 8 * i is
    // free once cards 0 to i - 1 are gone.
    std::vector<Card> cards;
    for (std::size_t i = 0; i < faces.size(); ++i) cards.push_back({0, 5, 8 * static_cast<int>(i), faces[i]});
    return cards;
}

// Every set of picked cards reachable without losing, found breadth first; the board is
// clearable exactly when the full set is reachable.
bool ReachesFullSet(const std::vector<Card>& cards) {
    const auto blockers = BoardSolver::Blockers(cards);
    const int n = static_cast<int>(cards.size());
    // A state is a bit mask with bit i set when card i is picked. The mask alone is enough,
    // because what the holder keeps depends on which cards were picked, not on their order. The
    // board must have fewer cards than an unsigned has bits; 15 cards give at most 32768 masks.
    std::set<unsigned> seen{0u};
    std::vector<unsigned> frontier{0u};
    while (!frontier.empty()) {
        std::vector<unsigned> next;
        for (unsigned picked : frontier) {
            // With 15 cards the full mask is 32767. An empty board has the full mask 0 and counts
            // as cleared at once.
            if (picked == (1u << n) - 1) return true;
            std::map<int, int> held;
            for (int i = 0; i < n; ++i) {
                if (picked & (1u << i)) held[cards[static_cast<std::size_t>(i)].face] += 1;
            }
            int holder = 0;
            // Three equal cards leave the holder together, so only the remainder takes up room:
            // four picked cards of one face leave 1.
            for (auto& [face, count] : held) holder += count % 3;
            for (int i = 0; i < n; ++i) {
                if (picked & (1u << i)) continue;
                bool free = true;
                // A card is free only when every one of its blockers is already in the mask.
                for (int b : blockers[static_cast<std::size_t>(i)]) free = free && (picked & (1u << b));
                if (!free) continue;
                // The third card of a face shrinks the holder, so it may be picked even when one
                // more card would fill it. Any other pick that brings the holder to kHolderSize
                // loses, and that state is not followed.
                const bool triple = held[cards[static_cast<std::size_t>(i)].face] % 3 == 2;
                if (!triple && holder + 1 >= BoardSolver::kHolderSize) continue;
                const unsigned after = picked | (1u << i);
                // Different orders can lead to the same mask; insert reports true only for the
                // first, so each mask is expanded once.
                if (seen.insert(after).second) next.push_back(after);
            }
        }
        frontier = std::move(next);
    }
    return false;
}

// Replays a line of picks under the rules; true when it is legal and clears the board.
bool LineClears(const std::vector<Card>& cards, const std::vector<int>& line) {
    const auto blockers = BoardSolver::Blockers(cards);
    std::vector<bool> picked(cards.size(), false);
    std::map<int, int> held;
    int holder = 0;
    for (int i : line) {
        for (int b : blockers[static_cast<std::size_t>(i)]) {
            if (!picked[static_cast<std::size_t>(b)]) return false;
        }
        // Refusing a repeated card is what lets the length test at the end prove that the whole
        // board was picked.
        if (picked[static_cast<std::size_t>(i)]) return false;
        picked[static_cast<std::size_t>(i)] = true;
        int& count = held[cards[static_cast<std::size_t>(i)].face];
        // The count stays between 0 and 2. The third equal card never enters the holder total, so
        // only the two already waiting are taken off.
        if (count == 2) {
            count = 0;
            holder -= 2;
        } else {
            ++count;
            if (++holder >= BoardSolver::kHolderSize) return false;
        }
    }
    return line.size() == cards.size();
}

TEST(BoardSolver, ForcedLinesAreClearedOrStuckAndTheBoundGivesUnknown) {
    // The faces run 0 to 6 three times over. No triple can be completed before the 15th pick, so
    // the forced line holds seven different faces after seven picks.
    std::vector<int> sevenApart;
    for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < 7; ++f) sevenApart.push_back(f);
    }
    const BoardSolver stuck(Chain(sevenApart));
    EXPECT_EQ(stuck.Solve(1000000).outcome, BoardSolver::Outcome::Stuck);
    EXPECT_EQ(stuck.Greedy().outcome, BoardSolver::Outcome::Stuck);

    const std::vector<Card> triples = Chain({0, 0, 0, 1, 1, 1, 2, 2, 2});
    const BoardSolver cleared(triples);
    const auto result = cleared.Solve(1000000);
    EXPECT_EQ(result.outcome, BoardSolver::Outcome::Cleared);
    EXPECT_EQ(result.picks, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(cleared.Greedy().outcome, BoardSolver::Outcome::Cleared);

    // Nine picks are needed, so a bound of 3 ends the search with nothing proved, and the answer
    // has to be Unknown rather than Stuck.
    EXPECT_EQ(cleared.Solve(3).outcome, BoardSolver::Outcome::Unknown);
}

TEST(BoardSolver, AgreesWithAReachabilitySearchOnRandomBoards) {
    Random random(2024);
    int clearable = 0, stuckBoards = 0, greedyMisses = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // 15 cards, 5 faces in triples, on two layers of a small area so that many overlap.
        std::vector<int> faces;
        for (int f = 0; f < 5; ++f) faces.insert(faces.end(), 3, f);
        random.Shuffle(faces);
        std::vector<Card> cards;
        for (int face : faces)
            cards.push_back({random.Range(0, 2), random.Range(0, 30), random.Range(0, 30), face});
        const BoardSolver solver(cards);
        const auto exact = solver.Solve(10000000);
        // This must stop the test: an Unknown would otherwise be compared below as if the solver
        // had found the board stuck.
        ASSERT_NE(exact.outcome, BoardSolver::Outcome::Unknown);
        const bool reachable = ReachesFullSet(cards);
        ASSERT_EQ(exact.outcome == BoardSolver::Outcome::Cleared, reachable) << "trial " << trial;
        if (reachable) {
            ++clearable;
            EXPECT_TRUE(LineClears(cards, exact.picks)) << "trial " << trial;
        } else {
            ++stuckBoards;
        }
        const auto greedy = solver.Greedy();
        // The check runs one way only. A greedy clear proves that the board can be cleared, while
        // a greedy loss on a clearable board is just counted as a miss.
        if (greedy.outcome == BoardSolver::Outcome::Cleared) {
            EXPECT_TRUE(reachable);
            EXPECT_TRUE(LineClears(cards, greedy.picks));
        } else if (reachable) {
            ++greedyMisses;
        }
    }
    // The random boards exercise both outcomes and boards the greedy player loses.
    EXPECT_GT(clearable, 0);
    EXPECT_GT(stuckBoards, 0);
    EXPECT_GT(greedyMisses, 0);
}

LevelData LevelOf(std::string map) {
    LevelData level;
    level.useSpecialCard = false;
    level.miniLevel.push_back({"map", std::move(map)});
    return level;
}

// A one-layer map (60 x 40) with cards at the given cells (x, y from the bottom).
std::string Map(const std::vector<std::pair<int, int>>& cells) {
    std::vector<int> data(60 * 40, 0);
    // Rows are stored from the top, so y is flipped: cell (5, 0) goes to index 39 * 60 + 5 = 2345,
    // in the last row. Callers must keep x in 0 to 59 and y in 0 to 39.
    for (auto [x, y] : cells) data[static_cast<std::size_t>((39 - y) * 60 + x)] = 1;
    std::string json = R"({"layers":[{"type":"tilelayer","width":60,"height":40,"data":[)";
    for (std::size_t i = 0; i < data.size(); ++i) json += (i ? "," : "") + std::to_string(data[i]);
    return json + "]}]}";
}

TEST(LevelsSolve, ReportsEveryLevelAndModeAndTheLevelsBelowTheGoal) {
    std::vector<LevelData> catalogue;
    // Level 1: nine free cards. Level 2: a forced chain of 21 cards, which 7 faces dealt in
    // triples usually block. Level 3: ten cards cannot be dealt.
    std::vector<std::pair<int, int>> free, chain, ten;
    for (int i = 0; i < 9; ++i) free.push_back({5 * i, 0});
    for (int i = 0; i < 21; ++i) chain.push_back({30 + (i % 2), 1 + i});
    for (int i = 0; i < 10; ++i) ten.push_back({5 * i, 0});
    catalogue.push_back(LevelOf(Map(free)));
    catalogue.push_back(LevelOf(Map(chain)));
    catalogue.push_back(LevelOf(Map(ten)));
    LevelsScriptableWrapper levels(std::move(catalogue));
    LevelRCWrapper table;
    for (int i = 1; i <= 3; ++i) table.levels.push_back({i, true, i, {7, 7, 7}});
    levels.UpdateRCData(table);
    SpriteScriptableWrapper faces;
    for (int i = 0; i < 10; ++i)
        faces.sprites.push_back(FaceSprite{"f" + std::to_string(i), {}, 0, {}, {}, {}, {}});

    LevelsSolveOptions options;
    options.deals = 8;
    std::ostringstream out;
    const LevelsSolveReport report = SolveLevels(levels, faces, options, out);
    ASSERT_EQ(report.rows.size(), 3u);
    for (const LevelSolveRow& row : report.rows) {
        // Each deal ends in exactly one of the three outcomes, so they add up to the 8 deals in
        // every mode.
        for (int m = 0; m < 3; ++m) EXPECT_EQ(row.cleared[m] + row.stuck[m] + row.unknown[m], 8);
    }
    // Nine cards in triples have at most three faces, so no more than two of each, six cards, ever
    // wait in the holder. Even the greedy player clears each deal.
    EXPECT_EQ(report.rows[0].cleared[2], 8);
    EXPECT_EQ(report.rows[0].greedy[2], 8);
    EXPECT_LT(report.rows[1].cleared[2], 8);
    // Ten is not a multiple of three, and a level that cannot be dealt is reported as stuck for
    // all its deals.
    EXPECT_EQ(report.rows[2].stuck[2], 8);
    // These are level numbers, counted from 1, not row indices. One lost deal is enough to be
    // listed, since 7 of 8 is 87.5 %.
    EXPECT_EQ(report.belowGoal, (std::vector<int>{2, 3}));
    EXPECT_NE(out.str().find("below 90 % cleared in Hard: 2 3"), std::string::npos) << out.str();

    std::ostringstream again;
    const LevelsSolveReport second = SolveLevels(levels, faces, options, again);
    EXPECT_EQ(again.str(), out.str()) << "fixed seeds give the same table";
}

TEST(LevelsSolve, AMapThatCannotBeReadIsAnErrorNamingLevelAndFile) {
    std::vector<std::pair<int, int>> free;
    for (int i = 0; i < 9; ++i) free.push_back({5 * i, 0});
    std::vector<LevelData> catalogue;
    catalogue.push_back(LevelOf(Map(free)));
    // 1e999 is well-formed JSON but larger than a double can hold, so reading the map fails on the
    // number and not on the syntax.
    catalogue.push_back(LevelOf("{\"compressionlevel\": 1e999, \"layers\": []}"));
    // The name replaces the "map" set by LevelOf, so the message can be checked for the file as
    // well as the level.
    catalogue.back().miniLevel.back().name = "maps/huge.json";
    LevelsScriptableWrapper levels(std::move(catalogue));
    LevelRCWrapper table;
    for (int i = 1; i <= 2; ++i) table.levels.push_back({i, true, i, {7, 7, 7}});
    levels.UpdateRCData(table);
    SpriteScriptableWrapper faces;
    for (int i = 0; i < 10; ++i)
        faces.sprites.push_back(FaceSprite{"f" + std::to_string(i), {}, 0, {}, {}, {}, {}});
    LevelsSolveOptions options;
    options.deals = 2;
    std::ostringstream out;
    try {
        SolveLevels(levels, faces, options, out);
        // Reached only when nothing was thrown; without it a run that accepts the map would pass.
        ADD_FAILURE() << "solved a level whose map cannot be read:\n" << out.str();
    } catch (const LevelContentError& e) {
        EXPECT_NE(
            std::string(e.what()).find("level 2: maps/huge.json: a number is beyond the range of a double"),
            std::string::npos)
            << e.what();
    }
}

TEST(LevelsSolve, TheCasualPlayerFindsTheFirstTenShippedLevelsHarderStepByStepWithoutACliff) {
    const LevelRepository repository(LevelRepository::FindShippedFolder());
    LevelsScriptableWrapper levels = repository.LoadCatalogue();
    levels.UpdateRCData(repository.LoadLevelTable());
    SpriteScriptableWrapper faces = repository.LoadFaces();
    // The size is checked first because resize would fill a shorter catalogue with default levels
    // instead of failing.
    ASSERT_GE(levels.levels.size(), 10u);
    levels.levels.resize(10);
    LevelsSolveOptions options;
    options.deals = 200;
    std::ostringstream out;
    const LevelsSolveReport report = SolveLevels(levels, faces, options, out);
    // The share of casual plays cleared in Hard, the mode of every first tries; the deals and plays
    // come from fixed seeds, and 2000 plays a level keep the chance part within about 2 points.
    std::vector<double> cleared;
    // 200 deals with 10 casual plays each make 2000 plays, so 1900 cleared plays give 95.0.
    for (const LevelSolveRow& row : report.rows) cleared.push_back(100.0 * row.casual[2] / (200.0 * 10.0));
    EXPECT_EQ(cleared.front(), 100.0) << "the first level, with its hand, is always cleared";
    // Each level is held to a band around the one before: after 95.0 the next may lie from 83.0 to
    // 97.0. The 2 points upward allow for chance.
    for (std::size_t i = 1; i < cleared.size(); ++i) {
        EXPECT_LE(cleared[i], cleared[i - 1] + 2.0) << "level " << i + 1 << " is no easier than level " << i;
        EXPECT_GE(cleared[i], cleared[i - 1] - 12.0) << "level " << i + 1 << " is no cliff after level " << i;
    }
    // The band alone would let nine steps of 12 points use up the whole 100, so the tenth level
    // needs a floor of its own.
    EXPECT_GE(cleared.back(), 50.0) << out.str();
}

}  // namespace
}  // namespace lw::tools
