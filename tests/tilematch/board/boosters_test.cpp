// The three boosters, their counts and buttons, and the rewarded-video path.
#include <gtest/gtest.h>

#include <map>

#include "MiniGameFixture.h"
#include "core/SavedGameLimits.h"

namespace lw::test {
namespace {

// Nine free cards in row 5 of a 90-column board.
std::vector<LevelData> NineCardsOnWideBoard() { return {MakeLevel({MapJson(90, 12, 1, FreeRow(9, 5))})}; }

// Undo works on the cards still in the holder, not on the last tap. Of the faces 1, 0, 0, 0 the
// three zeros match and leave, so the first card tapped is the one that goes back.
TEST(Undo, TakesBackTheCardPickedBeforeAMatchingPick) {
    MiniGame game(NineCardsOnWideBoard());
    game.Open(1);
    QivoGameLogic& board = game.Board();
    const int faces[] = {1, 0, 0, 0};
    // Faces are set by hand, as the dealt ones would not give a known order of matches.
    for (int i = 0; i < 4; ++i) SetFace(board.allCards[static_cast<std::size_t>(i)], faces[i]);
    for (int i = 0; i < 4; ++i) game.Tap(board.allCards[static_cast<std::size_t>(i)]);
    // The triple leaves the list with the fourth tap, before its animation has played.
    ASSERT_EQ(board.mergeholderList.size(), 1u);

    board.UndoLastCard();  // the triple's match animation is still running
    CardView* first = board.allCards[0];
    EXPECT_EQ(first->cardStatus, CardStatus::InGame);
    EXPECT_TRUE(first->cardData->HasCard());
    EXPECT_TRUE(board.mergeholderList.empty());
    // The card belongs to its layer again at once, while its flight back is still to come; the
    // button and the position are checked after that flight.
    EXPECT_EQ(first->GetRT()->Parent(), first->cardData->cardLayer->layerParent);
    game.Wait(0.5f);
    EXPECT_TRUE(first->button.interactable);
    EXPECT_NEAR(first->GetRT()->LocalPosition().x, first->cardData->position().x, 1e-4f);
    // A second pick shows that the card is in full use again, not just drawn in its old place.
    EXPECT_TRUE(game.Tap(first));
    EXPECT_EQ(first->cardStatus, CardStatus::InHolder);
}

TEST(Remove, LaysHolderCardsOnRowZeroThenOnRowOneOfANewLayer) {
    struct Case {
        const char* what;
        std::vector<Cell> extra;  // cards already on the board's low rows
        int expectLayer;
        bool newLayer;
    };
    // Seven free cards in row 12 (x = 1, 11, …, off the remove columns) and fillers in row 19.
    std::vector<Cell> rowZeroTaken;
    for (int x = 5; x <= 65; x += 10) rowZeroTaken.push_back({0, x, 0});
    // Seven cards in row 12, seven in the bottom row and this one make 15, a multiple of three.
    // Without it the board could not be played.
    rowZeroTaken.push_back({0, 69, 19});
    const std::vector<Case> cases = {
        {"free bottom row", {{0, 69, 19}, {0, 49, 19}}, 0, false},
        {"bottom row taken at all seven columns", rowZeroTaken, 1, true},
    };
    for (const Case& c : cases) {
        std::vector<Cell> cells = FreeRow(7, 12);
        for (auto& cell : cells) cell.x += 1;
        cells.insert(cells.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(cells.size() % 3, 0u);
        MiniGame game({MakeLevel({MapJson(70, 20, 1, cells)})});
        game.Open(1);
        QivoGameLogic& board = game.Board();
        for (int i = 0; i < 3; ++i) {
            CardView* card = board.layers[0]->Node(1 + 10 * i, 12).cardView;
            // Distinct faces keep the three cards from matching. Numbers from 100 up also mark
            // them, so they can be told from the dealt cards once they are laid down.
            SetFace(card, 100 + i);
            game.Tap(card);
            ASSERT_EQ(card->cardStatus, CardStatus::InHolder) << c.what;
        }
        // Two in stock, so that one use leaves 1 and is seen to be counted once.
        game.data.SetInt("REMOVE_CARD", 2);
        game.hud->qivoGamePlay->removeCardBtn->button->onClick.Invoke();

        EXPECT_EQ(game.controller->GetRemoveCardBoost(), 1) << c.what;
        EXPECT_TRUE(board.mergeholderList.empty()) << c.what;
        // With the bottom row taken at all seven columns there is no place left in layer 0, and
        // the board has to add a layer.
        EXPECT_EQ(board.layers.size(), c.newLayer ? 2u : 1u) << c.what;
        EXPECT_EQ(game.log.Contains("Layer require for index 1"), c.newLayer) << c.what;
        for (int i = 0; i < 3; ++i) {
            CardView* card = board.layers[0]->Node(1 + 10 * i, 12).cardView;  // the old home keeps nothing
            EXPECT_EQ(card, nullptr) << c.what;
        }
        int laid = 0;
        for (int x = 5; x <= 65; x += 10) {
            // The row equals the layer's index: layer 0 takes cards on row 0 and layer 1 on row 1.
            const CardGridNode& node =
                board.layers[static_cast<std::size_t>(c.expectLayer)]->Node(x, c.expectLayer);
            if (node.cardView && node.cardView->uniqueId >= 100) {
                ++laid;
                EXPECT_EQ(node.cardView->cardStatus, CardStatus::InGame);
                // The link must hold in both directions, from the cell to the card and from the
                // card to its new cell.
                EXPECT_EQ(node.cardView->cardData, &node);
                EXPECT_TRUE(node.HasCard());
            }
        }
        EXPECT_EQ(laid, 3) << c.what;
        QivoGamePlay* hud = game.hud->qivoGamePlay;
        // With the cards gone from the holder there is nothing for a booster to act on, even
        // though one remove is left.
        for (ButtonView* b : {hud->removeCardBtn, hud->undoBtn, hud->shuffleBtn}) {
            EXPECT_FALSE(b->button->IsInteractable()) << c.what << ": empty holder";
        }
    }
}

// Columns past the edge of a board narrower than 66 columns are skipped instead of read outside
// the grid; the cards go to the columns that exist, stepping up the layers.
TEST(Remove, OnANarrowBoardUsesOnlyTheColumnsItHas) {
    // The cards lie 10 columns and 9 rows apart, just outside the blocking windows, so all three
    // can be picked in list order.
    MiniGame game({MakeLevel({MapJson(20, 12, 1, {{0, 0, 11}, {0, 10, 11}, {0, 0, 2}})})});
    game.Open(1);
    QivoGameLogic& board = game.Board();
    for (std::size_t i = 0; i < board.allCards.size(); ++i)
        SetFace(board.allCards[i], 100 + static_cast<int>(i));
    for (CardView* card : board.allCards) game.Tap(card);
    ASSERT_EQ(board.mergeholderList.size(), 3u);
    board.RemoveCardFromMergeList();
    EXPECT_TRUE(board.mergeholderList.empty());
    ASSERT_EQ(board.layers.size(), 2u);
    int onRow0 = 0, onRow1 = 0;
    // Of the columns 5, 15, … 65 only 5 and 15 lie on a board of 20. Three cards therefore fill
    // row 0 of layer 0 with two and send the third to row 1 of a new layer.
    for (int x : {5, 15}) {
        onRow0 += board.layers[0]->Node(x, 0).cardView ? 1 : 0;
        onRow1 += board.layers[1]->Node(x, 1).cardView ? 1 : 0;
    }
    EXPECT_EQ(onRow0, 2);
    EXPECT_EQ(onRow1, 1);
}

TEST(Remove, ContinuingAfterALossClearsGameOverAndEmptiesTheHolder) {
    ReadyVideoOffer offer;
    MiniGame game({MakeLevel({MapJson(90, 12, 1, FreeRow(9))})}, &offer);
    game.Open(1);
    QivoGameLogic& board = game.Board();
    // Nine different faces, so no triple can form and the seventh tap fills the holder.
    for (int i = 0; i < 9; ++i) SetFace(board.allCards[static_cast<std::size_t>(i)], i);
    for (int i = 0; i < 7; ++i) game.Tap(board.allCards[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(game.RunUntil([&] { return game.controller->OutOfSpaceScreen() != nullptr; }));
    OutOfSpaceController* screen = game.controller->OutOfSpaceScreen();
    game.Wait(2.1f);  // the screen's input lock
    const int removeCount = game.controller->GetRemoveCardBoost();
    // The click starts the video; the holder is emptied when the offer reports that it was
    // watched.
    screen->continueUsingAdBtn->onClick.Invoke();
    offer.Finish();
    EXPECT_EQ(game.controller->OutOfSpaceScreen(), nullptr);
    EXPECT_FALSE(board.IsGameOver);
    EXPECT_TRUE(board.mergeholderList.empty());
    EXPECT_EQ(game.controller->GetRemoveCardBoost(), removeCount) << "no count is used";
    // The loss stays counted although the player goes on with the same board.
    EXPECT_EQ(game.data.GetInt("level_failed_count_1"), 1);
    game.Wait(0.5f);
    EXPECT_TRUE(game.controller->IsInputEnabled());
    // The panel is back at its place on the screen, and input returns with it.
    EXPECT_FLOAT_EQ(game.hud->qivoGamePlay->bottomUI->anchoredPosition.y, 0.0f);
}

TEST(Shuffle, PermutesBoardFacesWithTheirRecordsAndKeepsTheHolder) {
    std::vector<Cell> cells = FreeRow(6, 5);
    cells.push_back({0, 5, 11});
    cells.push_back({0, 25, 11});
    cells.push_back({0, 45, 11});
    MiniGame game({MakeLevel({MapJson(70, 12, 1, cells)})});
    game.Open(1);
    QivoGameLogic& board = game.Board();
    // Faces A A A B B B C C C, the first card special; the holder keeps one A.
    for (std::size_t i = 0; i < board.allCards.size(); ++i) {
        board.allCards[i]->AddData(SpriteWithId{nullptr, static_cast<int>(i / 3), i == 0});
    }
    // The special card is taken off the board before the shuffle, so its mark must not turn up on
    // a board card afterwards.
    CardView* held = board.allCards[0];
    game.Tap(held);
    game.data.SetInt("SHUFFLE", 1);
    game.hud->qivoGamePlay->shuffleBtn->button->onClick.Invoke();
    EXPECT_FALSE(game.controller->IsInputEnabled()) << "input is off for the whole shuffle";
    int powerUsed = 0;
    auto sub = game.controller->onPowerUsed.Subscribe([&] { ++powerUsed; });
    // The shuffle takes about 2 s: at 1.9 s it must not have reported yet, at 2.2 s it must have.
    game.Wait(1.9f);
    EXPECT_EQ(powerUsed, 0);
    game.Wait(0.3f);
    EXPECT_EQ(powerUsed, 1);
    EXPECT_TRUE(game.controller->IsInputEnabled());
    EXPECT_EQ(game.controller->GetShuffle(), 0);

    std::map<int, int> counts;
    int special = 0;
    for (CardView* card : board.allCards) {
        if (card == held) continue;
        // Counting by face shows that the shuffle only moves faces around. The held card takes one
        // of the three zeros away, which leaves two of face 0 and three each of 1 and 2.
        ++counts[card->uniqueId];
        EXPECT_EQ(card->spriteWithId.id, card->uniqueId) << "the face record travels with the face";
        EXPECT_EQ(card->isSpecialCard, card->spriteWithId.isSpecial);
        special += card->isSpecialCard ? 1 : 0;
        // After the animation each card has to be back under its own layer and on its own cell, or
        // later picks and blocking would not fit the picture.
        EXPECT_EQ(card->GetRT()->Parent(), card->cardData->cardLayer->layerParent);
        EXPECT_NEAR(card->GetRT()->LocalPosition().x, card->cardData->position().x, 1e-3f);
        EXPECT_NEAR(card->GetRT()->LocalPosition().y, card->cardData->position().y, 1e-3f);
    }
    EXPECT_EQ(counts, (std::map<int, int>{{0, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(special, 0) << "the special A stays in the holder with its mark";
    EXPECT_TRUE(held->isSpecialCard);
    // The use is also recorded in the progress of the current sub-level.
    EXPECT_EQ(game.Board().gameplay->gameCompleteData.subLevelProgresses[0].numberOfTimeShuffleUsed, 1);
}

TEST(BoosterButtons, ShowCountsAndTakeTheNoVideoPathAtZero) {
    MiniGame game(NineCardsOnWideBoard());
    game.Open(1);
    QivoGamePlay* hud = game.hud->qivoGamePlay;
    EXPECT_EQ(hud->undoBtn->boostCountValue->text, "5") << "a new player owns five";
    EXPECT_FALSE(hud->undoBtn->button->IsInteractable());

    // Empty holder: only the pulse and the sound.
    game.hud->qivoGamePlay->undoBtn->button->onClick.Invoke();
    EXPECT_EQ(game.controller->GetUndo(), 5);
    EXPECT_EQ(game.Plays(game.controller->btnClickSound), 1);

    QivoGameLogic& board = game.Board();
    // At zero the button stays usable as soon as a card is in the holder, but it now offers a
    // video: the plus and the ad view replace the number.
    game.data.SetInt("UNDO", 0);
    game.Tap(board.allCards[0]);
    EXPECT_EQ(hud->undoBtn->boostCountValue->text, "+");
    EXPECT_TRUE(hud->undoBtn->adView->IsActiveSelf());
    EXPECT_FALSE(hud->undoBtn->boostView->IsActiveSelf());
    EXPECT_TRUE(hud->undoBtn->button->IsInteractable());

    // This game was made without a video offer, so the press ends in the message and leaves holder
    // and count alone.
    hud->undoBtn->button->onClick.Invoke();
    EXPECT_TRUE(game.log.Contains(LogLevel::Error, "No ads"));
    ASSERT_EQ(game.popup.shown.size(), 1u);
    EXPECT_EQ(game.popup.shown[0].content, "Ad is not available right now.\n\nPlease try again later");
    EXPECT_TRUE(game.popup.shown[0].isSingleButton);
    EXPECT_EQ(board.mergeholderList.size(), 1u) << "nothing else changes";
    EXPECT_EQ(game.controller->GetUndo(), 0);

    // While input is off (a shuffle, an end screen) the buttons do nothing.
    game.controller->EnableInput(false);
    // The popup count stays at one, which shows that the press was dropped before the video path.
    hud->undoBtn->button->onClick.Invoke();
    EXPECT_EQ(game.popup.shown.size(), 1u);
}

// A stored count below zero or beyond any the game gives is read in range, logged and stored so:
// more from a watched video add up to that range, never past int.
TEST(BoosterButtons, StoredCountsOutOfRangeAreReadInRange) {
    // No level is opened: the counts are read straight from the stored data through the
    // controller.
    MiniGame game(NineCardsOnWideBoard());
    // The largest int, so adding to it without a limit would overflow.
    game.data.SetInt("UNDO", 2147483647);
    game.data.SetInt("SHUFFLE", -4);
    EXPECT_EQ(game.controller->GetUndo(), SavedGameLimits::kMaxLevel);
    EXPECT_EQ(game.controller->GetShuffle(), 0);
    // The default of 9 would come back if nothing were stored. Getting 0 shows that the read has
    // written the corrected value.
    EXPECT_EQ(game.data.GetInt("SHUFFLE", 9), 0);
    EXPECT_TRUE(game.log.Contains(LogLevel::Error, "UNDO = 2147483647 lies outside 0..1000000"));
    // At the upper limit of 1000000 five more change nothing, while taking one away below gives
    // 999999.
    game.controller->AddUndo(5);
    EXPECT_EQ(game.data.GetInt("UNDO", 0), SavedGameLimits::kMaxLevel);
    game.controller->AddUndo(-1);
    EXPECT_EQ(game.controller->GetUndo(), SavedGameLimits::kMaxLevel - 1);
}

TEST(BoosterButtons, AVideoWatchedToTheEndRunsTheBoosterOnceWithoutACount) {
    ReadyVideoOffer offer;
    MiniGame game(NineCardsOnWideBoard(), &offer);
    game.Open(1);
    QivoGameLogic& board = game.Board();
    // The stock is emptied first, so the press has to go through the video.
    game.data.SetInt("UNDO", 0);
    game.Tap(board.allCards[0]);
    game.hud->qivoGamePlay->undoBtn->button->onClick.Invoke();
    EXPECT_EQ(board.mergeholderList.size(), 1u) << "waits for the video";
    // The booster runs inside this call, with no further press by the player.
    offer.Finish();
    EXPECT_TRUE(board.mergeholderList.empty());
    // The count neither drops below zero nor grows: the video pays for this one use. The use still
    // shows in the progress record.
    EXPECT_EQ(game.controller->GetUndo(), 0);
    EXPECT_EQ(game.controller->gameCompleteData.subLevelProgresses[0].numberOfTimeUndoUsed, 1);
}

}  // namespace
}  // namespace lw::test
