// The level flow: falling cards, sub-levels, win, out of space and restart, modes, the repeat rule,
// sounds, content that cannot be played, and the tutorial.
#include <gtest/gtest.h>

#include <map>

#include "MiniGameFixture.h"
#include "tilematch/QivoGameTutorial.h"

namespace lw::test {
namespace {

// Plays hand-made levels in a MiniGame by tapping cards and stepping a simulated clock, then
// checks the controller, the board, the HUD, the sounds and the stored progress. The usual path is
// to build a catalogue, open a level by its number, tap, and wait with RunUntil or Wait until a
// screen or an event arrives. Where the load itself is watched, a test calls Start, runs two
// frames and then StartGameWithAnimation in place of Open. Tests build their own MiniGame, so
// failure counts and sound counts do not leak from one into another.
LevelData ThreeCards() { return MakeLevel({MapJson(30, 12, 1, FreeRow(3))}); }

// make receives the level number, counted from 1, while the result is a plain vector: level 7 ends
// up at index 6. A count of 0 gives an empty catalogue.
std::vector<LevelData> Catalogue(int count, const std::function<LevelData(int)>& make) {
    std::vector<LevelData> levels;
    for (int i = 1; i <= count; ++i) levels.push_back(make(i));
    return levels;
}

// Taps every card still on the board, cleared faces first (the dealt faces come in triples).
void ClearBoard(MiniGame& game) {
    QivoGameLogic& board = game.Board();
    // The pointers are collected before the first tap, so cards leaving the board do not disturb
    // the loops. Finishing one face before the next keeps at most one incomplete set in the
    // holder. The result of Tap is not looked at: a card that refuses stays on the board, and the
    // caller notices when its wait runs out.
    std::map<int, std::vector<CardView*>> byFace;
    for (CardView* c : board.CardsOnBoard()) byFace[c->uniqueId].push_back(c);
    for (auto& [face, cards] : byFace) {
        for (CardView* c : cards) game.Tap(c);
    }
}

TEST(FallingCards, RowsStartOneStepApartAndEmptyRowsCostNoTime) {
    // Two cards share row 0, row 1 is empty and the third card lies in row 2. Row 2 must therefore
    // start one step after row 0, not two.
    MiniGame game({MakeLevel({MapJson(30, 3, 1, {{0, 0, 0}, {0, 10, 0}, {0, 20, 2}})})});
    game.controller->Start();
    game.Frames(2);
    game.controller->StartGameWithAnimation(1);
    QivoGameLogic& board = game.Board();
    CardView* row0 = game.At(0, 0, 0);
    CardView* row2 = game.At(0, 20, 2);
    EXPECT_FLOAT_EQ(row0->GetRT()->LocalPosition().y, 12.0f);
    EXPECT_FALSE(game.controller->IsInputEnabled());
    std::map<CardView*, double> departed;
    double loadedAt = -1.0;
    const double start = game.runtime.clock.Time();
    // Both times are sampled once per frame, which is why the checks below allow a frame or two of
    // error. The limit of 120 frames ends the test if loading never finishes.
    for (int i = 0; i < 120 && loadedAt < 0.0; ++i) {
        game.Frame();
        for (CardView* c : board.allCards) {
            // Cards wait at height 12, so the first frame below it counts as the departure. The
            // contains check keeps later frames from overwriting that time.
            if (!departed.contains(c) && c->GetRT()->LocalPosition().y < 12.0f)
                departed[c] = game.runtime.clock.Time();
        }
        if (!game.controller->IsLoading()) loadedAt = game.runtime.clock.Time();
    }
    // Must hold before the map is read with [], which would quietly insert a time of 0 for a card
    // that never left.
    ASSERT_EQ(departed.size(), 3u);
    // One step of 0.05 s separates the rows; if the empty row took a step of its own, the
    // difference would be 0.10 s.
    EXPECT_NEAR(departed[row2] - departed[row0], 0.05, 1.5 * kFrame);
    EXPECT_NEAR(loadedAt - departed[row0], 0.05 + 0.05 + 0.5, 2.0 * kFrame);
    EXPECT_TRUE(game.controller->IsInputEnabled());
    // The fall has to end exactly on the place the level data gives, not merely near it.
    EXPECT_NEAR(row2->GetRT()->LocalPosition().y, row2->cardData->position().y, 1e-4f);
    EXPECT_LT(start, departed[row0]);
}

TEST(LevelFlow, SecondSubLevelSlidesInWithItsLabelAndTheWinComesAfterIt) {
    auto make = [](int i) {
        return i == 7 ? MakeLevel({MapJson(30, 12, 1, FreeRow(3)), MapJson(30, 12, 1, FreeRow(3))})
                      : ThreeCards();
    };
    MiniGame game(Catalogue(7, make));
    int completed = 0;
    auto sub = game.controller->onGameCompleted.Subscribe([&](GameCompleteData&) { ++completed; });
    game.Open(7);
    Text* label = game.hud->qivoGamePlay->gameTopUI->levelNumText;
    EXPECT_EQ(label->text, "LEVEL 7 - 1");
    ClearBoard(game);
    // Stops at the moment the index changes, while the new board is still off to the side. This is
    // what lets the next checks see the old label together with the new index.
    ASSERT_TRUE(
        game.RunUntil([&] { return game.controller->gameCompleteData.currentActiveSubLevelIndex == 1; }));
    // Finishing the first sub-level must not raise onGameCompleted; the count becomes 1 after the
    // last one is cleared.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(label->text, "LEVEL 7 - 1") << "changes when the new board has slid in";
    EXPECT_GT(game.Board().allLevelsParent->LocalPosition().x, 1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return !game.controller->IsLoading(); }, 2.0f));
    EXPECT_EQ(label->text, "LEVEL 7 - 2");
    // With two sub-levels every segment is on, while the single-board level 7 of the next test
    // leaves segment 3 off.
    for (Image* segment : game.hud->qivoGamePlay->gameTopUI->progressImages)
        EXPECT_TRUE(segment->IsActiveSelf());
    EXPECT_FLOAT_EQ(game.hud->qivoGamePlay->gameTopUI->progressImageSliders[0]->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(game.Board().allLevelsParent->LocalPosition().x, 0.0f);
    // The record of the finished sub-level stays full after the index has moved on to the second.
    EXPECT_FLOAT_EQ(game.controller->gameCompleteData.subLevelProgresses[0].progress, 1.0f);
    ClearBoard(game);
    ASSERT_TRUE(game.RunUntil([&] { return completed == 1; }));
    // The stored number goes to 8 although the catalogue ends at 7. It counts levels played in
    // sequence; which content it stands for is settled when the level is started.
    EXPECT_EQ(game.controller->currentLevelIndexInSequence(), 8);
}

TEST(LevelFlow, WinStoresTheNextLevelNumberAndHomeClosesWithCelebration) {
    MiniGame game(Catalogue(7, [](int) { return ThreeCards(); }));
    game.Open(7);
    ClearBoard(game);
    ASSERT_TRUE(game.RunUntil([&] { return game.controller->WinScreen() != nullptr; }));
    // The number has already advanced when the win screen appears, before any button is pressed.
    // The controller, the store and the factory's own data must agree on 8.
    EXPECT_EQ(game.controller->currentLevelIndexInSequence(), 8);
    EXPECT_EQ(game.data.GetInt("currentlevel"), 8);
    EXPECT_EQ(game.gameData.qivoMatchLevelNumber, 8);
    // A win is no error: the line is kept, at the plain level.
    EXPECT_TRUE(game.log.Contains(LogLevel::Info, "Current Level Complete for Next: 8"));
    EXPECT_FALSE(game.log.Contains(LogLevel::Error, "Current Level Complete"));
    WinGameController* win = game.controller->WinScreen();
    EXPECT_EQ(win->videoMultiplierText->text, "Get 5x");
    GameTopUI* top = game.hud->qivoGamePlay->gameTopUI;
    // A level with a single sub-level shows no "- 1" after its number.
    EXPECT_EQ(top->levelNumText->text, "LEVEL 7");
    EXPECT_TRUE(top->progressImages[2]->IsActiveSelf());
    EXPECT_FALSE(top->progressImages[3]->IsActiveSelf());
    EXPECT_FLOAT_EQ(top->progressImageSliders[0]->FillAmount(), 1.0f);
    EXPECT_EQ(game.Plays(game.controller->winSound), 1);

    win->homeButton->onClick.Invoke();  // input is off for the screen's first 2 s
    EXPECT_TRUE(game.exits.empty());
    game.Wait(2.1f);
    win->videoButton->onClick.Invoke();  // no video: the message, the screen stays
    EXPECT_EQ(game.popup.shown.size(), 1u);
    EXPECT_TRUE(game.exits.empty());
    win->homeButton->onClick.Invoke();
    // One entry in all: neither the early press nor the video button closed the game. The value
    // true asks for the celebration.
    EXPECT_EQ(game.exits, std::vector<bool>{true});
    EXPECT_EQ(game.controller->WinScreen(), nullptr);
}

// Runs out of space on the current board (seven different faces).
void Overflow(MiniGame& game) {
    QivoGameLogic& board = game.Board();
    // Faces 50 to 56 are set on all seven cards before the first tap, so no three can match on the
    // way. The board needs at least seven cards; the callers deal nine.
    for (int i = 0; i < 7; ++i) SetFace(board.allCards[static_cast<std::size_t>(i)], 50 + i);
    for (int i = 0; i < 7; ++i) game.Tap(board.allCards[static_cast<std::size_t>(i)]);
    // A failed ASSERT returns from this helper alone and needs its return type to be void.
    ASSERT_TRUE(game.RunUntil([&] { return game.controller->OutOfSpaceScreen() != nullptr; }));
}

TEST(LevelFlow, RestartsAfterFailuresChooseTheModeFromTheFailureCount) {
    MiniGame game(Catalogue(7, [](int) { return MakeLevel({MapJson(90, 12, 1, FreeRow(9))}); }));
    game.Open(7);
    EXPECT_EQ(game.controller->currentLevelData->levelMode, LevelMode::Hard);
    // Mode after the n-th failure's restart.
    const LevelMode expected[] = {LevelMode::Hard,   LevelMode::Hard,   LevelMode::Hard,
                                  LevelMode::Hard,   LevelMode::Hard,   LevelMode::Medium,
                                  LevelMode::Medium, LevelMode::Medium, LevelMode::Easy};
    // Failures 1 to 5 restart in Hard, 6 to 8 in Medium and the 9th in Easy: for n = 6 the entry
    // read is expected[5], the first Medium. The count builds up over the rounds because the same
    // game keeps running.
    for (int n = 1; n <= 9; ++n) {
        Overflow(game);
        OutOfSpaceController* screen = game.controller->OutOfSpaceScreen();
        EXPECT_FALSE(game.controller->IsInputEnabled());
        // The buttons are pressed once the screen has been up for a little over 2 s, as on the win
        // screen.
        game.Wait(2.1f);
        // Giving up does not leave at once: it opens the options, and restart is chosen there.
        screen->giveUpButton->onClick.Invoke();
        EXPECT_TRUE(screen->giveupOptionPopup->IsActiveSelf());
        screen->restartOptionButton->onClick.Invoke();
        // Both conditions are needed, since the next round taps cards and those taps count only
        // with the board loaded and input back on.
        ASSERT_TRUE(game.RunUntil(
            [&] { return !game.controller->IsLoading() && game.controller->IsInputEnabled(); }));
        EXPECT_EQ(game.controller->GetNumberOfTimeUserFailedOnLevel(7), n);
        EXPECT_EQ(game.controller->currentLevelData->levelMode, expected[n - 1]) << "after failure " << n;
        EXPECT_EQ(game.controller->currentLevelIndexInSequence(), 7);
    }
    // Nine restarts happen inside the open mini-game; none of them reports an exit.
    EXPECT_TRUE(game.exits.empty());
}

TEST(LevelFlow, GivingUpClosesWithoutCelebrationAndKeepsTheLevel) {
    MiniGame game(Catalogue(2, [](int) { return MakeLevel({MapJson(90, 12, 1, FreeRow(9))}); }));
    game.Open(2);
    Overflow(game);
    OutOfSpaceController* screen = game.controller->OutOfSpaceScreen();
    game.Wait(2.1f);
    EXPECT_FLOAT_EQ(game.hud->qivoGamePlay->topUI->anchoredPosition.y, QivoGamePlay::kPanelOffscreenY);
    EXPECT_GT(screen->tint->color.a, 0.2f);
    // The press is not followed by a release, so the area counts as held during the wait and the
    // tint stays faded.
    screen->peekArea->onPress.Invoke();
    game.Wait(2.0f);
    EXPECT_LT(screen->tint->color.a, 0.01f) << "holding the peek area shows the board";
    screen->giveUpButton->onClick.Invoke();
    screen->homeOptionButton->onClick.Invoke();
    // The value false closes without celebration, where a win passes true.
    EXPECT_EQ(game.exits, std::vector<bool>{false});
    EXPECT_EQ(game.controller->currentLevelIndexInSequence(), 2);
    // The failure was counted when space ran out; going home must not count it a second time.
    EXPECT_EQ(game.controller->GetNumberOfTimeUserFailedOnLevel(2), 1);
}

TEST(LevelFlow, LevelNumbersPastTheListRepeatItsLaterPart) {
    MiniGame game(Catalogue(20, [](int) { return ThreeCards(); }));
    game.controller->Start();
    game.Frames(2);
    // Up to 20 the number is the level itself. Past that, levels 18 to 20 come round again, as 18
    // + (number - 21) % 3: for 24 that is 18 + 0 = 18, for 26 it is 18 + 2 = 20.
    const std::pair<int, int> cases[] = {{1, 1}, {17, 17}, {20, 20}, {21, 18}, {23, 20}, {24, 18}, {26, 20}};
    for (auto [number, uniqueId] : cases) {
        game.controller->StartGameWithAnimation(number);
        EXPECT_EQ(game.controller->gameCompleteData.uniqueLevelId, uniqueId) << "level number " << number;
        // The sequence number keeps the value asked for, even where the content comes from an
        // earlier level.
        EXPECT_EQ(game.controller->gameCompleteData.levelNumberSequence, number);
        // The next case starts on the same controller, so this load has to finish first.
        ASSERT_TRUE(game.RunUntil([&] { return !game.controller->IsLoading(); }));
    }
    // The flow gets there by winning: level 20 won leads to level 21.
    game.controller->StartGameWithAnimation(20);
    game.RunUntil([&] { return !game.controller->IsLoading(); });
    ClearBoard(game);
    ASSERT_TRUE(game.RunUntil([&] { return game.controller->WinScreen() != nullptr; }));
    // Uses the number the win has stored rather than a literal 21, which ties the repeat rule to
    // real progress.
    game.controller->StartGameWithAnimation(game.controller->currentLevelIndexInSequence());
    EXPECT_EQ(game.controller->gameCompleteData.levelNumberSequence, 21);
    EXPECT_EQ(game.controller->gameCompleteData.uniqueLevelId, 18);
}

TEST(LevelFlow, SoundsFollowTheFactorySoundSetting) {
    // The setting 0 means sound on and 1 means off. A new game per setting starts the play counts
    // at zero.
    for (int setting : {0, 1}) {
        MiniGame game({ThreeCards()});
        // Set before Open, so that it already holds for the background music.
        game.data.SetInt("Sound", setting);
        game.Open(1);
        ClearBoard(game);
        game.Wait(2.0f);
        const int expected = setting == 0 ? 1 : 0;
        EXPECT_EQ(game.Plays(game.controller->bgSound), expected);
        // One click per tapped card, but one collect sound per triple: with sound on, three taps
        // give 3 clicks, 1 collect and 1 win.
        EXPECT_EQ(game.Plays(game.controller->cardClickAudio), 3 * expected);
        EXPECT_EQ(game.Plays(game.controller->cardCollectSound), expected);
        EXPECT_EQ(game.Plays(game.controller->winSound), expected);
    }
}

TEST(LevelFlow, ContentThatCannotBePlayedShowsTheErrorAndCloses) {
    struct Case {
        const char* what;
        std::vector<LevelData> catalogue;
        const char* message;
    };
    std::vector<Case> cases;
    // Ten cards cannot be dealt in triples, as 10 % 3 leaves one over.
    cases.push_back(
        {"ten cards", {MakeLevel({MapJson(100, 12, 1, FreeRow(10))})}, "Invalid level cards count :1"});
    // Here the layer's data is a string instead of a list of numbers, and the message has to name
    // the encoding.
    cases.push_back(
        {"base64 layer",
         {MakeLevel({R"({"layers":[{"type":"tilelayer","width":1,"height":1,"data":"AQAAAA=="}]})"})},
         "base64"});
    cases.push_back({"no playable level", {}, ""});
    for (const Case& c : cases) {
        MiniGame game(c.catalogue);
        game.Open(1);
        EXPECT_EQ(game.exits, std::vector<bool>{false}) << c.what;
        // Exactly one popup, asserted because its first entry is read next.
        ASSERT_EQ(game.popup.shown.size(), 1u) << c.what;
        EXPECT_NE(game.popup.shown[0].content.find(c.message), std::string::npos)
            << game.popup.shown[0].content;
        // A refused level must not leave the loading state on.
        EXPECT_FALSE(game.controller->IsLoading()) << c.what;
    }
}

TEST(LevelFlow, RevealCardsCannotBeTappedUntilTheirReelStops) {
    std::vector<Cell> cells = FreeRow(3);
    cells[1].gid = 7;  // a freely dealt face behind a reel
    MiniGame game({MakeLevel({MapJson(30, 12, 1, cells)})});
    game.Open(1);
    CardView* reveal = game.Board().allCards[1];
    // The list holds this one card, so the two ordinary neighbours get no reel.
    ASSERT_EQ(game.Board().slotMachineEffectCard, std::vector<CardView*>{reveal});
    EXPECT_FALSE(reveal->mainImage.shown);
    // This tap must change nothing: the card stays in the game and does not enter the holder.
    game.Tap(reveal);
    EXPECT_EQ(reveal->cardStatus, CardStatus::InGame);
    // The waits of 1.9 s and then 0.2 s close in on the reel's stop at about 2 s from both sides.
    game.Wait(1.9f);
    EXPECT_FALSE(reveal->button.interactable);
    game.Wait(0.2f);
    EXPECT_TRUE(reveal->button.interactable);
    EXPECT_TRUE(reveal->mainImage.shown);
    EXPECT_EQ(reveal->effectBase, nullptr);
    game.Tap(reveal);
    EXPECT_EQ(reveal->cardStatus, CardStatus::InHolder);
}

TEST(LevelFlow, ASpecialTripleFliesThreeImagesToTheTargetAndCountsAsSpecial) {
    MiniGame game({MakeLevel({MapJson(90, 12, 1, FreeRow(6))})});
    game.Open(1);
    QivoGameLogic& board = game.Board();
    // Cards 0 to 2 become special cards with face 900, cards 3 to 5 ordinary ones with face 1. The
    // second half keeps the level from being won, so progress can be seen at 3 of 6, or 0.5.
    for (int i = 0; i < 6; ++i)
        board.allCards[static_cast<std::size_t>(i)]->AddData({nullptr, i < 3 ? 900 : 1, i < 3});
    int special = 0;
    auto sub =
        game.controller->onRewardSpecialCardMatched.Subscribe([&](const std::vector<CardView*>& cards) {
            EXPECT_EQ(cards.size(), 3u);
            ++special;
        });
    // The flying copies are added beside the dummy, under its parent, so they are counted against
    // the number of children found there beforehand.
    Widget* effects = game.hud->specialCardsDummy[0]->Parent();
    const std::size_t before = effects->ChildCount();
    for (int i = 0; i < 3; ++i) game.Tap(board.allCards[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(game.RunUntil([&] { return special == 1; }, 2.0f));
    EXPECT_EQ(game.Plays(game.controller->specialCardMovedSound), 1);
    EXPECT_EQ(effects->ChildCount(), before + 3);
    const auto& progress = game.controller->gameCompleteData.subLevelProgresses[0];
    // The record grows by one per triple, not by one per card.
    EXPECT_EQ(progress.specialCardsCollected.size(), 1u);
    EXPECT_TRUE(progress.normalCardsCollected.empty());
    EXPECT_FLOAT_EQ(progress.progress, 0.5f);
    game.Wait(0.75f);  // the last copy starts 0.2 s late and flies 0.5 s
    const Vec2 target = game.hud->targetPos->anchoredPosition;
    // The last child is the copy that was added last, so once it is on the target the flight is
    // over.
    EXPECT_NEAR(effects->Child(effects->ChildCount() - 1)->anchoredPosition.y, target.y, 1e-3f);
    // The last copy arrives after 0.7 s and goes at 1.7 s; 0.75 + 1.1 = 1.85 s is past that.
    game.Wait(1.1f);
    EXPECT_EQ(effects->ChildCount(), before) << "each copy goes 1 s after it arrives";
}

TEST(Controller, ASecondControllerIsRefusedAndTheFirstStaysInCharge) {
    MiniGame game({ThreeCards()});
    QivoGameServices services = game.controller->Services();
    // Built with the same services while the first is alive. The constructor itself logs the error
    // and leaves instance as it was.
    QivoGameController second(services);
    EXPECT_EQ(QivoGameController::instance, game.controller.get());
    EXPECT_TRUE(game.log.Contains(LogLevel::Error, "Duplicate instace of the Qivo game"));
}

TEST(Tutorial, PointsAtTheFirstFaceThenEveryOtherCardAndOnlyThatCardTaps) {
    MiniGame game({MakeLevel({MapJson(90, 12, 1, FreeRow(9))})});
    QivoGameTutorial tutorial(*game.controller, game.hud->tutorialHand);
    // Started before the level is opened, so the tutorial is there when level 1 loads.
    tutorial.Start();
    game.controller->Start();
    game.Frames(2);
    game.controller->StartGameWithAnimation(1);
    // The tutorial is stepped by hand after the game's own frame, so it sees the board as that
    // frame left it.
    auto frame = [&] {
        game.Frame();
        tutorial.MyUpdate(kFrame);
    };
    while (game.controller->IsLoading()) frame();
    QivoGamePlay* hud = game.hud->qivoGamePlay;
    EXPECT_FALSE(hud->undoBtn->IsActiveSelf());
    QivoGameLogic& board = game.Board();
    const int firstFace = board.allCards[0]->uniqueId;
    // At 60 frames a second, 121 frames are just over 2 s, by which time the hand must be showing.
    for (int i = 0; i < 121; ++i) frame();
    ASSERT_TRUE(game.hud->tutorialHand->IsActiveSelf());

    int matched = 0;
    auto sub = game.controller->on3CardMatched.Subscribe([&](const std::vector<CardView*>&) { ++matched; });
    for (int step = 0; step < 3; ++step) {
        CardView* pointed = nullptr;
        // Looks through the whole board instead of stopping at the first hit, so that a second
        // open card fails the test.
        for (CardView* c : board.CardsOnBoard()) {
            if (c->button.interactable) {
                EXPECT_EQ(pointed, nullptr) << "only one card can be tapped";
                pointed = c;
            }
        }
        ASSERT_NE(pointed, nullptr);
        EXPECT_EQ(pointed->uniqueId, firstFace);
        game.Tap(pointed);
        // Gives the tapped card time to leave and the tutorial time to open the next one before
        // the board is searched again.
        for (int i = 0; i < 40; ++i) frame();
    }
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(matched, 1) << "the first three taps make a triple";
    EXPECT_FALSE(tutorial.IsDestroyed());
    // After the first triple the rest is cleared by tapping whatever is open, whichever faces come
    // up. The loop ends when the board is empty or the tutorial has gone.
    while (!board.CardsOnBoard().empty() && !tutorial.IsDestroyed()) {
        for (CardView* c : board.CardsOnBoard()) {
            if (c->button.interactable) game.Tap(c);
        }
        for (int i = 0; i < 40; ++i) frame();
    }
    EXPECT_TRUE(tutorial.IsDestroyed());
}

TEST(Tutorial, RemovesItselfOnAnyOtherCatalogueLevel) {
    MiniGame game(Catalogue(2, [](int) { return ThreeCards(); }));
    QivoGameTutorial tutorial(*game.controller, game.hud->tutorialHand);
    tutorial.Start();
    game.Open(2);
    // No MyUpdate is called here: opening level 2 is enough to end the tutorial. The object itself
    // lives on in the test, so its state can still be asked.
    EXPECT_TRUE(tutorial.IsDestroyed());
    EXPECT_TRUE(game.hud->qivoGamePlay->undoBtn->IsActiveSelf());
    EXPECT_TRUE(game.Tap(game.Board().allCards[0]));
}

}  // namespace
}  // namespace lw::test
