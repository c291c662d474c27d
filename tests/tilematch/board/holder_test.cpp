// Picking cards into the holder: insertion next to equal faces, triples, loss and pass.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"

namespace lw::test {
namespace {

// One level of nine free cards in a row (faces set by each test).
std::vector<LevelData> NineFreeCards() { return {MakeLevel({MapJson(90, 12, 1, FreeRow(9))})}; }

// Returns the faces in slot order, checking on the way that list and slots agree in both
// directions: card k points at slot k, slot k points back, and the slots past the list's end hold
// nothing. The checks are EXPECTs because gtest's fatal ASSERTs work only in functions returning
// void.
std::vector<int> HolderFaces(QivoGameLogic& board) {
    std::vector<int> faces;
    for (std::size_t k = 0; k < board.mergeholderList.size(); ++k) {
        CardView* c = board.mergeholderList[k];
        EXPECT_EQ(c->holder, &board.holders[k]) << "card " << k << " sits in holder " << k;
        EXPECT_EQ(board.holders[k].cardView, c);
        faces.push_back(c->uniqueId);
    }
    for (std::size_t k = board.mergeholderList.size(); k < board.holders.size(); ++k) {
        EXPECT_EQ(board.holders[k].cardView, nullptr);
    }
    return faces;
}

// The taps follow one another with no frame between them, so the checks read what the picks alone
// settled, before any flight could end. In the first case A A B is held, the third A goes in at
// index 2 to give A A A B, and the triple leaves B at slot 0.
TEST(Holder, InsertsNextToEqualFacesAndRemovesTriplesBeforeTheFullHolderCounts) {
    enum { A, B, C, D, E, F, G };
    struct Case {
        const char* what;
        std::vector<int> picks;
        std::vector<int> holderAfter;
        bool gameOver;
    };
    // The third case is the borderline one: A A B C D E fills six slots and the last A the
    // seventh, yet the game goes on, because the triple is taken out before the count is judged.
    // Seven cards without a triple lose.
    const std::vector<Case> cases = {
        {"A A B + A matches, B moves to slot 0", {A, A, B, A}, {B}, false},
        {"A B C + B goes to index 2", {A, B, C, B}, {A, B, B, C}, false},
        {"six faces + a third A matches", {A, A, B, C, D, E, A}, {B, C, D, E}, false},
        {"seven different faces lose", {A, B, C, D, E, F, G}, {A, B, C, D, E, F, G}, true},
    };
    for (const Case& c : cases) {
        MiniGame game(NineFreeCards());
        game.Open(1);
        QivoGameLogic& board = game.Board();
        // Faces are set on all the picked cards before the first tap, since each insertion
        // compares the new card with those already held.
        for (std::size_t i = 0; i < c.picks.size(); ++i) SetFace(board.allCards[i], c.picks[i]);
        for (std::size_t i = 0; i < c.picks.size(); ++i) ASSERT_TRUE(game.Tap(board.allCards[i])) << c.what;
        EXPECT_EQ(HolderFaces(board), c.holderAfter) << c.what;
        EXPECT_EQ(board.IsGameOver, c.gameOver) << c.what;
        // Picked cards are either still held or completed: four picks with one card left make
        // three completed, and the losing case makes none.
        EXPECT_EQ(board.completedCards.size(), c.picks.size() - c.holderAfter.size()) << c.what;
        for (CardView* matched : board.completedCards) {
            EXPECT_EQ(matched->cardStatus, CardStatus::Removed) << c.what;
            EXPECT_EQ(matched->cardData, nullptr) << c.what;
        }
    }
}

TEST(Holder, LossIsReportedAfterTheFlightAndLaterTapsAreIgnored) {
    MiniGame game(NineFreeCards());
    game.Open(1);
    QivoGameLogic& board = game.Board();
    int failed = 0;
    auto sub = game.controller->onGameFailed.Subscribe([&](GameCompleteData&) { ++failed; });
    // Nine different faces, so no triple can form and each pick takes one more slot.
    for (int i = 0; i < 9; ++i) SetFace(board.allCards[static_cast<std::size_t>(i)], i);
    for (int i = 0; i < 6; ++i) game.Tap(board.allCards[static_cast<std::size_t>(i)]);
    CardView* last = board.allCards[6];
    // The flight time is worked out before the tap, while the card still lies at its place on the
    // board. Its position is first brought into the animation parent's space, the one the slot's
    // target position is given in; mixing the two spaces would give a wrong distance.
    const Vec3 from =
        game.controller->tileParentForAnimation->InverseTransformPoint(last->GetRT()->Position());
    const float flight = PosLogic::GetTime(from, board.holders[6].positionForGamePlayParent);
    game.Tap(last);
    EXPECT_TRUE(board.IsGameOver) << "set at the pick";
    EXPECT_FALSE(game.controller->IsInputEnabled());
    // The loss has just switched input off. Switching it on again by hand makes the next tap reach
    // the board, so the test shows that the board itself refuses picks after the loss.
    game.controller->EnableInput(true);
    game.Tap(board.allCards[7]);  // a second tap during the losing flight
    EXPECT_EQ(board.allCards[7]->cardStatus, CardStatus::InGame);
    // Stops two frames short of the landing; the next wait ends two frames past it. The event must
    // fall inside that window, and exactly once.
    game.Wait(flight - 2 * kFrame);
    EXPECT_EQ(failed, 0);
    game.Wait(4 * kFrame);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(game.controller->OutOfSpaceScreen(), nullptr);
}

// The last triple (B) lands first; the pass waits for the earlier triple (A), whose last card flies
// from the far corner, to leave the holder row: it comes 0.3 s after A's match step, not B's.
TEST(Holder, PassComesOnlyOnceTheHolderRowIsEmpty) {
    MiniGame game({MakeLevel(
        {MapJson(90, 76, 1, {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 30, 0}, {0, 40, 0}, {0, 80, 75}})})});
    game.Open(1);
    QivoGameLogic& board = game.Board();
    CardView* farA = game.At(0, 80, 75);
    // Both triples are picked in turn: the first three cards get face 0, with the far card as the
    // third, and the other three get face 1.
    const std::vector<CardView*> picks = {game.At(0, 0, 0),  game.At(0, 10, 0), farA,
                                          game.At(0, 20, 0), game.At(0, 30, 0), game.At(0, 40, 0)};
    for (std::size_t i = 0; i < picks.size(); ++i) SetFace(picks[i], i < 3 ? 0 : 1);
    std::vector<double> passedAt;
    auto sub = game.controller->onAllCardFinished.Subscribe(
        [&](LevelData*, int) { passedAt.push_back(game.runtime.clock.Time()); });
    // Slot 2 is the target for both measured cards. The far card is the third of its triple, and
    // since that triple leaves the list at its pick, the second triple fills slots 0 to 2 again.
    auto flight = [&](CardView* card) {
        const Vec3 from =
            game.controller->tileParentForAnimation->InverseTransformPoint(card->GetRT()->Position());
        return PosLogic::GetTime(from, board.holders[2].positionForGamePlayParent);
    };
    const float farFlight = flight(farA);
    const float lastFlight = flight(picks.back());
    // A precondition of the test: if both triples landed at about the same time, the time of the
    // pass could not show which one it waited for.
    ASSERT_GT(farFlight, lastFlight + 0.1f);
    // Read once for all six taps, because the clock does not move between them.
    const double pickTime = game.runtime.clock.Time();
    for (CardView* card : picks) game.Tap(card);
    EXPECT_TRUE(board.IsLevelPassed) << "set at the deciding pick";
    EXPECT_FALSE(game.controller->IsInputEnabled());
    game.Wait(3.0f);
    ASSERT_EQ(passedAt.size(), 1u);
    // The pass is due 0.6 s after the far card's landing. Counted from the second triple it would
    // come earlier by the difference of the two flights.
    EXPECT_NEAR(passedAt[0] - pickTime, farFlight + 0.1 + 0.2 + 0.3, 2 * kFrame);
    EXPECT_TRUE(board.posLogic->cardsForHolderPosition.empty());
    EXPECT_NE(game.controller->WinScreen(), nullptr) << "one sub-level: the pass completes the level";
}

// With faces 0 1 0 0 the list grows to 0 0 0 1, so the card of face 1 is pushed from slot 1
// towards slot 3 before the triple leaves and it becomes the first card.
TEST(Holder, CardsFlyToTheirSlotsAndSlideLeftWhenATripleLeaves) {
    MiniGame game(NineFreeCards());
    game.Open(1);
    QivoGameLogic& board = game.Board();
    const int faces[] = {0, 1, 0, 0};
    for (int i = 0; i < 4; ++i) SetFace(board.allCards[static_cast<std::size_t>(i)], faces[i]);
    for (int i = 0; i < 4; ++i) game.Tap(board.allCards[static_cast<std::size_t>(i)]);
    game.Wait(3.0f);
    CardView* remaining = board.allCards[1];
    ASSERT_EQ(board.mergeholderList, std::vector<CardView*>{remaining});
    const Vec3 p = remaining->GetRT()->LocalPosition();
    // The place of the first slot: the card must end there, not where an earlier flight or slide
    // was heading.
    EXPECT_NEAR(p.x, -4.827f, 1e-3f);
    EXPECT_NEAR(p.y, -7.406f, 1e-3f);
    for (int i : {0, 2, 3}) EXPECT_FALSE(board.allCards[static_cast<std::size_t>(i)]->GetRT()->IsActive());
}

}  // namespace
}  // namespace lw::test
