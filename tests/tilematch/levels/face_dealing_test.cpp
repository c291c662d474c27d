/*
 * Checks how faces are dealt to the cards of one sub-level: how many different faces are used, how
 * many cards each gets, and which deals are refused. A test builds a small catalogue, a level and
 * a seeded Random, packs level and card kinds into an input, and reads the result, whose faces
 * stand in the same order as the kinds. Special faces have ids from 1000, so an id alone tells
 * them from normal ones. Dealing draws from the Random passed in, so a repeat needs a new
 * generator with the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "tilematch/SpriteScriptableWrapper.h"

namespace lw {
namespace {

// A catalogue of `normal` plain faces and `special` reward faces with ids from 1000.
struct Faces {
    SpriteScriptableWrapper wrapper;
    std::vector<SpriteWithId> normalFaces;
    // The sprite lists get their final size before addresses into them are taken, since growing
    // them later would leave the special cards' pointers dangling. For the same reason a copy of
    // this struct would still point into the original's sprites. The special marks start as false;
    // the wrapper's own code has to set them.
    Faces(int normal, int special) {
        wrapper.sprites.resize(static_cast<std::size_t>(normal));
        wrapper.specialSprites.resize(static_cast<std::size_t>(special));
        for (int i = 0; i < special; ++i) {
            wrapper.specialCards.push_back(
                {&wrapper.specialSprites[static_cast<std::size_t>(i)], 1000 + i, false});
        }
        normalFaces = wrapper.MakeNormalFaces();
    }
};

// The maps stay empty: for dealing, the level gives the number of sub-levels, and the cards come
// from the input's kinds.
LevelData Level(int subLevels, bool useSpecial, std::vector<int> maxima = {},
                LevelMode mode = LevelMode::Hard) {
    LevelData level;
    level.miniLevel.resize(static_cast<std::size_t>(subLevels));
    level.useSpecialCard = useSpecial;
    level.maxCardValues = std::move(maxima);
    level.levelMode = mode;
    return level;
}

// Keeps the address of the level, not a copy, so the level must outlive the deal; the tests hold
// it in a local variable.
SpriteScriptableWrapper::DealInput Input(const LevelData& level, int subLevel, std::vector<int> kinds,
                                         FaceGroupMap groups = {}) {
    return {std::move(kinds), subLevel, &level, std::move(groups)};
}

// Kind 1 stands for a free card, one that belongs to no face group.
std::vector<int> Kinds(int count, int kind = 1) {
    return std::vector<int>(static_cast<std::size_t>(count), kind);
}

std::map<int, int> CardsPerFace(const std::vector<SpriteWithId>& faces) {
    std::map<int, int> counts;
    for (const auto& face : faces) ++counts[face.id];
    return counts;
}

TEST(FaceDealingTest, HalfTripleCountRoundsHalvesToEven) {
    const std::pair<int, int> cases[] = {{3, 0},  {6, 1},  {9, 2},  {15, 2}, {18, 3},
                                         {21, 4}, {24, 4}, {27, 4}, {33, 6}};
    for (auto [cards, d] : cases) EXPECT_EQ(SpriteScriptableWrapper::HalfTripleCount(cards), d) << cards;
}

struct CountCase {
    const char* name;
    int subLevels, subLevel, cards, normal, special;
    bool useSpecial;
    std::vector<int> maxima;
    int faceCount;
    // Sorted because the generator decides which face gets more cards, while the set of counts is
    // fixed.
    std::vector<int> cardsPerFace;  // sorted
};

// With 36 cards d is 6: three special faces take 3 cards each, and the other 27 are shared by
// three normal faces, 9 each. A maximum of 2 is raised to 4, the specials plus one, so a single
// normal face takes all 27. In the last case ten triples over four faces give 9, 9, 6 and 6.
TEST(FaceDealingTest, FaceCountsFollowTheLevelShape) {
    const CountCase cases[] = {
        {"one sub-level: every triple its own face", 1, 0, 12, 20, 0, false, {}, 4, {3, 3, 3, 3}},
        {"first of two: d faces", 2, 0, 24, 20, 0, false, {}, 4, {6, 6, 6, 6}},
        {"second: min(max, d)", 2, 1, 36, 20, 3, true, {10, 8, 6}, 6, {3, 3, 3, 9, 9, 9}},
        {"second: max below specials + 1", 2, 1, 36, 20, 3, true, {10, 8, 2}, 4, {3, 3, 3, 27}},
        {"second: missing maximum", 2, 1, 36, 20, 3, true, {}, 4, {3, 3, 3, 27}},
        {"third: d faces", 3, 2, 30, 20, 0, false, {}, 5, {6, 6, 6, 6, 6}},
        {"pool smaller than wanted", 1, 0, 30, 4, 0, false, {}, 4, {6, 6, 9, 9}},
    };
    for (const auto& c : cases) {
        Faces faces(c.normal, c.special);
        LevelData level = Level(c.subLevels, c.useSpecial, c.maxima);
        Random random(7);
        LogCapture log;
        auto deal =
            faces.wrapper.DealFaces(Input(level, c.subLevel, Kinds(c.cards)), faces.normalFaces, random);
        ASSERT_TRUE(deal.ok()) << c.name << ": " << deal.error;
        EXPECT_EQ(deal.faceCount, c.faceCount) << c.name;
        EXPECT_TRUE(log.Contains("max tile after calculation : " + std::to_string(c.faceCount))) << c.name;
        std::vector<int> perFace;
        for (auto [id, count] : CardsPerFace(deal.faces)) perFace.push_back(count);
        std::sort(perFace.begin(), perFace.end());
        EXPECT_EQ(perFace, c.cardsPerFace) << c.name;
    }
}

TEST(FaceDealingTest, SpecialFacesGoToThreeCardsEachAndStayMarked) {
    Faces faces(20, 3);
    LevelData level = Level(2, true, {10, 8, 6});
    Random random(11);
    auto deal = faces.wrapper.DealFaces(Input(level, 1, Kinds(36)), faces.normalFaces, random);
    ASSERT_TRUE(deal.ok());
    auto counts = CardsPerFace(deal.faces);
    for (int id : {1000, 1001, 1002}) EXPECT_EQ(counts[id], 3) << id;
    for (const auto& face : deal.faces) EXPECT_EQ(face.isSpecial, face.id >= 1000);
    for (const auto& special : faces.wrapper.specialCards) EXPECT_TRUE(special.isSpecial);

    // The same catalogue still holds its special faces, now marked; the level's switch alone must
    // keep them out of the deal.
    LevelData plain = Level(2, false, {10, 8, 6});
    auto none = faces.wrapper.DealFaces(Input(plain, 1, Kinds(36)), faces.normalFaces, random);
    ASSERT_TRUE(none.ok());
    for (const auto& face : none.faces) EXPECT_LT(face.id, 1000);
}

TEST(FaceDealingTest, FaceGroupsShareOneFaceTheFirstGroupsTakingSpecials) {
    Faces faces(20, 3);
    LevelData level = Level(1, true);
    // 6 cards of kind 2 (group 0), 3 of kind 4 (group 1), 12 free cards: 7 faces.
    std::vector<int> kinds = Kinds(12);
    // Puts the six cards of kind 2 at positions 3 to 8, amid the free ones, so the deal has to
    // follow the kinds and cannot rely on groups standing first. In all there are 21 cards, hence
    // 7 triples and 7 faces.
    kinds.insert(kinds.begin() + 3, 6, 2);
    kinds.insert(kinds.end(), 3, 4);
    Random random(3);
    auto deal = faces.wrapper.DealFaces(Input(level, 0, kinds, {{2, 0}, {4, 1}}), faces.normalFaces, random);
    ASSERT_TRUE(deal.ok()) << deal.error;
    std::map<int, std::set<int>> facesOfKind;
    for (std::size_t i = 0; i < kinds.size(); ++i) facesOfKind[kinds[i]].insert(deal.faces[i].id);
    // Fatal checks, because the loop below dereferences the first element of both sets.
    ASSERT_EQ(facesOfKind[2].size(), 1u);
    ASSERT_EQ(facesOfKind[4].size(), 1u);
    EXPECT_TRUE(deal.faces[3].isSpecial);
    // A group's face belongs to it alone: no free card may carry it.
    for (int kind : {2, 4}) EXPECT_EQ(facesOfKind[1].count(*facesOfKind[kind].begin()), 0u) << kind;
    auto counts = CardsPerFace(deal.faces);
    for (auto [id, count] : counts) EXPECT_EQ(count % 3, 0) << id;
}

TEST(FaceDealingTest, SameSeedSameDeal) {
    Faces faces(24, 3);
    LevelData level = Level(2, true, {4, 5, 6});
    // Three generators, since each deal moves its own one forward. All the deals use one
    // catalogue, so the equality also shows that an earlier deal leaves nothing behind that
    // changes a later one.
    Random a(42), b(42), c(43);
    auto first = faces.wrapper.DealFaces(Input(level, 1, Kinds(48)), faces.normalFaces, a);
    auto second = faces.wrapper.DealFaces(Input(level, 1, Kinds(48)), faces.normalFaces, b);
    auto other = faces.wrapper.DealFaces(Input(level, 1, Kinds(48)), faces.normalFaces, c);
    EXPECT_EQ(first.faces, second.faces);
    EXPECT_NE(first.faces, other.faces);
}

TEST(FaceDealingTest, ZeroWantedFacesFallsBackToAllTriples) {
    Faces faces(20, 0);
    LevelData level = Level(3, false);
    Random random(1);
    LogCapture log;
    // Three cards are one triple, half of it 0.5, rounded to 0. The deal then falls back to one
    // face per triple, here 1; it logs an error but still succeeds.
    auto deal = faces.wrapper.DealFaces(Input(level, 2, Kinds(3)), faces.normalFaces, random);  // d = 0
    ASSERT_TRUE(deal.ok());
    EXPECT_EQ(deal.faceCount, 1);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Invalid tile count for this level. for safety side it set as total unique tile"));
}

TEST(FaceDealingTest, DealsThatWouldLeaveCardsFacelessFail) {
    struct Case {
        const char* name;
        int subLevels, subLevel, normal, special;
        std::vector<int> kinds;
        FaceGroupMap groups;
        const char* fragment;
    };
    // Twelve cards make four faces, two of them special. Group 2 takes the third face for its nine
    // cards, which leaves three free cards for two special faces that need three each.
    std::vector<int> nineGrouped = Kinds(9, 2);
    nineGrouped.insert(nineGrouped.end(), 3, 1);
    // In the second case group index 2 asks for a third face, while six cards in a single
    // sub-level give only two.
    const Case cases[] = {
        // 18 cards on a first sub-level: d = 3 faces, all special, 9 cards left over.
        {"only special faces chosen", 2, 0, 20, 3, Kinds(18), {}, "left without a face"},
        {"more groups than faces",
         1,
         0,
         20,
         0,
         {2, 2, 2, 3, 3, 3},
         {{2, 0}, {3, 2}},
         "only 2 faces are chosen"},
        {"special with under three cards", 1, 0, 20, 2, nineGrouped, {{2, 2}}, "fewer than three cards"},
        {"empty catalogue", 1, 0, 0, 0, Kinds(6), {}, "left without a face"},
    };
    for (const auto& c : cases) {
        Faces faces(c.normal, c.special);
        LevelData level = Level(c.subLevels, true);
        Random random(5);
        LogCapture log;
        auto deal =
            faces.wrapper.DealFaces(Input(level, c.subLevel, c.kinds, c.groups), faces.normalFaces, random);
        EXPECT_FALSE(deal.ok()) << c.name;
        // A refused deal hands back no faces at all, so a caller cannot use a half-filled list by
        // mistake.
        EXPECT_TRUE(deal.faces.empty()) << c.name;
        EXPECT_NE(deal.error.find(c.fragment), std::string::npos) << c.name << ": " << deal.error;
    }
}

TEST(FaceDealingTest, UniformShuffleIsTheDescendingSwap) {
    // For n from the length down to 2, k = Range(0, n) swaps with n - 1: replay it by hand.
    std::vector<int> items{0, 1, 2, 3, 4, 5};
    std::vector<int> expected = items;
    // Two generators with the same seed, one for the replay and one for the real call. Equality
    // therefore needs the same draws in the same order, which is stricter than checking that the
    // result is some permutation.
    Random a(9), b(9);
    for (std::size_t n = expected.size(); n >= 2; --n) {
        // The upper bound is exclusive: for n = 6 the draw is 0 to 5 and swaps with index 5.
        // Drawing n - 1 leaves the item where it is, which has to stay possible for the shuffle to
        // be uniform.
        std::swap(expected[static_cast<std::size_t>(b.Range(0, static_cast<int>(n)))], expected[n - 1]);
    }
    SpriteScriptableWrapper::UniformShuffle(items, a);
    EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace lw
