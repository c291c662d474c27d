// Opening the tile-match mini-game from the factory's HUD, winning, giving up and the level table,
// in the real game scene driven at 1/60 s frames.
#include <filesystem>
#include <fstream>

#include "QivoMatchFixture.h"
#include "content/GameScene.h"
#include "content/HudLayout.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/scene/Scene.h"
#include "tilematch/LevelProgress.h"
#include "tilematch/QivoGamePlay.h"
#include "tilematch/QivoGamePlayUI.h"

namespace lw::test {
namespace {

// Boots the real factory game, opens the puzzle over it and plays by pointer taps, then checks
// both sides: the puzzle's controller and the factory's HUD, music, input and saved data.
// PlayUntilEnd(true) heads for the win screen and PlayUntilEnd(false) for the out-of-space screen;
// the test then leaves through a named button. Progress and boosters pass between the two sides
// through the data store, so a level number has to be stored before the puzzle opens. The end
// screens are given more than 2 s before a button is tapped. Later tests project cards and table
// to window pixels to check the layout.
TEST(QivoMatchIntegration, WinningLevelOneAndGoingHomeGivesTheFactoryItsHudBurstMusicAndLevelTwo) {
    QivoMatchFixture f;
    f.withTutorial = true;  // a new game, its first dialog up
    f.Boot();
    f.Music().Play();
    const int stopsBefore = f.Music().stopCount;
    // The main tutorial keeps the HUD's button locked: the puzzle is opened as the button opens it.
    f.Game().gameManager->StartQivoMatch();
    f.WaitForCards();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_FALSE(f.View().IsActiveSelf()) << "the factory HUD is hidden while the puzzle is open";
    EXPECT_FALSE(f.Named("TutorialView")->IsActiveSelf()) << "and the factory tutorial's dialog with it";
    EXPECT_EQ(f.Music().stopCount, stopsBefore + 1);
    EXPECT_FALSE(f.Music().IsPlaying());
    EXPECT_FALSE(f.Game().input->IsWorldInputEnabled()) << "taps do not reach the factory behind";
    EXPECT_EQ(f.Controller().gameCompleteData.levelNumberSequence, 1);

    ASSERT_TRUE(f.PlayUntilEnd(true));
    ASSERT_NE(f.Controller().WinScreen(), nullptr) << "level 1 is won by following the hand";
    EXPECT_EQ(f.Data().qivoMatchLevelNumber, 2);
    f.Seconds(2.1f);  // the win screen takes no input for 2 s
    const int playsBefore = f.Music().playCount;
    f.TapWidget("HomeButton");
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_TRUE(f.View().IsActiveSelf());
    EXPECT_TRUE(f.Named("TutorialView")->IsActiveSelf());
    EXPECT_TRUE(f.log.Contains("Inside Particles")) << "the reward burst plays";
    EXPECT_EQ(f.Music().playCount, playsBefore + 1);
    EXPECT_TRUE(f.Music().IsPlaying());
    EXPECT_TRUE(f.Game().input->IsWorldInputEnabled());
    EXPECT_NE(f.Named("QivoMatch_Integration"), nullptr) << "the root object goes 1 s after the close";
    f.Seconds(1.1f);
    EXPECT_EQ(f.Named("QivoMatch_Integration"), nullptr);

    f.Game().gameManager->StartQivoMatch();
    f.WaitForCards();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_EQ(f.Controller().gameCompleteData.levelNumberSequence, 2) << "built anew, at the next level";
    EXPECT_EQ(f.Named("GameWinScreen"), nullptr);
}

TEST(QivoMatchIntegration, GivingUpAfterRunningOutOfSpaceLeavesTheLevelAndCountsTheFailure) {
    QivoMatchFixture f;
    f.Boot();
    // Written before opening, as the puzzle takes its level number from the store when it starts.
    LevelProgress(f.data.Store()).SetCurrentLevel(5);
    f.Music().Play();
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    // With false, a face not yet in the holder scores 2, one held once scores 1 and one held twice
    // 0. Third cards are thus taken last, and the holder fills up with unlike faces.
    ASSERT_TRUE(f.PlayUntilEnd(false));
    ASSERT_NE(f.Controller().OutOfSpaceScreen(), nullptr);
    // The failure is already counted when the screen appears. The same count is checked again
    // after going home, to show that leaving adds nothing.
    EXPECT_EQ(LevelProgress(f.data.Store()).GetNumberOfTimeUserFailedOnLevel(5), 1);
    f.Seconds(2.1f);
    f.TapWidget("GiveUpButton");
    f.Frames(2);
    // Taken after the options have opened, so the difference below belongs to the tap on home
    // alone.
    const int playsBefore = f.Music().playCount;
    f.TapWidget("HomeButton");
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_TRUE(f.View().IsActiveSelf());
    EXPECT_FALSE(f.log.Contains("Inside Particles")) << "no burst without a win";
    EXPECT_EQ(f.Music().playCount, playsBefore + 1) << "the factory music comes back after a give-up too";
    EXPECT_TRUE(f.Music().IsPlaying());
    EXPECT_EQ(LevelProgress(f.data.Store()).GetCurrentLevel(), 5);
    EXPECT_EQ(LevelProgress(f.data.Store()).GetNumberOfTimeUserFailedOnLevel(5), 1);
    // Both kinds of input must come back: the widgets' and that of the factory world behind them.
    EXPECT_TRUE(f.Game().ui->IsInputEnabled());
    EXPECT_TRUE(f.Game().input->IsWorldInputEnabled());
}

TEST(QivoMatchIntegration, AChangedLevelTableRowTakesEffectAtTheNextOpening) {
    QivoMatchFixture f;
    f.Boot();
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_EQ(f.Controller().gameCompleteData.uniqueLevelId, 1);
    f.Manager().HideQivoMatch();
    // Longer than the 1 s for which the closed puzzle's root object remains, so the next opening
    // starts from nothing.
    f.Seconds(1.2f);

    // The same table with level 3 moved to the front.
    QivoMatchObjects* objects = FindQivoMatchObjects(f.Game());
    // The changed table goes to a temporary folder, which leaves the game's own content untouched.
    const auto folder = std::filesystem::temp_directory_path() / "lw-qivo-table-test";
    std::filesystem::create_directories(folder);
    std::ifstream in(objects->folder / "QivoGameLevels.csv");
    std::ofstream out(folder / "QivoGameLevels.csv");
    std::string line;
    // The search from position 0 is a test for the start of the line. Such a row has its second
    // column set to 0, ahead of the others, and the remainder is kept: "3,3,x" becomes "3,0,x".
    // Other lines are copied as they are.
    while (std::getline(in, line))
        out << (line.rfind("3,3,", 0) == 0 ? "3,0," + line.substr(4) : line) << "\n";
    // Closing flushes the text to disk; the game must find a complete file when it opens the
    // table.
    out.close();
    objects->folder = folder;

    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    // Nothing was won, so the sequence number is still 1, but the first place in the table now
    // belongs to level 3.
    EXPECT_EQ(f.Controller().gameCompleteData.levelNumberSequence, 1);
    EXPECT_EQ(f.Controller().gameCompleteData.uniqueLevelId, 3);
    std::filesystem::remove_all(folder);
}

TEST(QivoMatchIntegration, TheWinScreensVideoGivesFiveOfEachBoosterOnlyWhenWatchedToTheEnd) {
    QivoMatchFixture f;
    f.services.ads.SetRewardedVideoAvailable(true);
    f.Boot();
    f.OpenFromHud();
    ASSERT_TRUE(f.PlayUntilEnd(true));
    QivoGameController& c = f.Controller();
    // Differences are checked, not totals, so the boosters a new game starts with do not matter.
    const int undo = c.GetUndo(), remove = c.GetRemoveCardBoost(), shuffle = c.GetShuffle();
    f.Seconds(2.1f);
    f.TapWidget("VideoButton");
    f.Frames(2);
    ASSERT_TRUE(f.services.ads.IsShowingRewardedVideo());
    EXPECT_NE(f.Open(), nullptr) << "nothing is paid before the video has been watched";
    // The argument true reports a video watched to its end, and the reward hangs on that.
    f.services.ads.FinishRewardedVideo(true);
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr) << "and then the win screen is left as with home";
    EXPECT_TRUE(f.log.Contains("Inside Particles"));
    // Read from the store because the controller can no longer be reached once Open() gives null.
    EXPECT_EQ(f.data.GetInt("UNDO", 0), undo + 5);
    EXPECT_EQ(f.data.GetInt("REMOVE_CARD", 0), remove + 5);
    EXPECT_EQ(f.data.GetInt("SHUFFLE", 0), shuffle + 5);
}

// The screen rectangle (pixels, y down) of a sprite of the board's world, through the board camera.
Rect OnScreen(QivoGameController& c, const char* name) {
    // The name must belong to a node in the board's scene whose visual is a sprite.
    const Node* node = c.gameplayWorld.scene->FindByName(name);
    const Vec2 half = 0.5f * std::get<SpriteVisual>(node->visual).size;
    const Vec3 at = node->Position();
    // World y points up and screen y down, so the top left corner takes +half.y and the bottom
    // right one -half.y. A 2 by 4 sprite at the origin gives the corners (-1, 2) and (1, -2).
    // Rotation and scale of the node do not enter.
    const Vec3 a = c.gameplayCamera.WorldToScreenPoint({at.x - half.x, at.y + half.y, at.z});
    const Vec3 b = c.gameplayCamera.WorldToScreenPoint({at.x + half.x, at.y - half.y, at.z});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

TEST(QivoMatchIntegration,
     InEveryWindowShapeTheBoardTheHolderAndTheBoostersKeepClearOfEachOtherAndTheBanner) {
    // Level 20: a wide board of two layers; level 13: one whose cards reach the map's left, right
    // and lower rows.
    for (const auto& [level, shape] :
         {std::pair{20, Vec2{720.0f, 1280.0f}}, std::pair{20, Vec2{1280.0f, 720.0f}},
          std::pair{20, Vec2{768.0f, 1024.0f}}, std::pair{20, Vec2{720.0f, 1680.0f}},
          std::pair{13, Vec2{720.0f, 1280.0f}}, std::pair{13, Vec2{1280.0f, 720.0f}}}) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", " << shape.x << "x" << shape.y);
        // A new game for each shape, so that no layout or progress carries over.
        QivoMatchFixture f;
        f.Boot();
        f.data.SetInt(LevelProgress::kCurrentLevelKey, level);
        // Set before opening, so the puzzle is built for this shape from the start.
        f.Game().ui->SetScreenSize(shape);
        f.OpenFromHud();
        ASSERT_NE(f.Open(), nullptr);
        f.Seconds(1.0f);  // the bars slide in
        // Screen rectangles are read directly from here on, so the layout has to be brought up to
        // date first.
        f.Game().ui->Layout();
        QivoGameController& c = f.Controller();
        // The strip is given in layout units and the checks work in pixels: 100 units at a scale
        // of 1.5 would be 150 pixels.
        const float banner = f.Game().hudLayout->bannerStrip * f.Game().ui->ScaleFactor();
        // With a strip of 0 the checks on the boosters would pass without proving anything about
        // the banner.
        ASSERT_GT(banner, 0.0f);
        const Rect table = OnScreen(c, "Table");
        const Rect tray = OnScreen(c, "HolderTray");
        for (const Rect& r : {table, tray}) {
            EXPECT_GE(r.Left(), 0.0f);
            EXPECT_LE(r.Right(), shape.x);
        }
        EXPECT_LT(table.Top(), tray.Top()) << "the holder lies under the board";
        // Finds the lowest edge of the level bar. Since y grows downwards, that is the largest
        // bottom value.
        float barsBottom = 0.0f;
        for (Image* segment : c.qivoGamePlayUI->qivoGamePlay->gameTopUI->progressImages)
            barsBottom = std::max(barsBottom, segment->ScreenRect().Bottom());
        EXPECT_GE(table.Top(), barsBottom) << "the board stays under the level bar";
        for (CardView* card : c.gameLogic->allCards) {
            // The tile's top and bottom edges on screen.
            const Vec3 centre = card->CentreWorld(), up{0.0f, 0.5f * CardView::kFootprint.y, 0.0f};
            // Measured from the card's footprint, so the full tile has to keep clear and not just
            // its centre.
            const float top = c.gameplayCamera.WorldToScreenPoint(centre + up).y;
            const float bottom = c.gameplayCamera.WorldToScreenPoint(centre - up).y;
            EXPECT_GE(top, barsBottom) << card->GetRT()->Name() << " under the level bar";
            EXPECT_LE(bottom, tray.Top()) << card->GetRT()->Name() << " over the holder";
        }
        QivoGamePlay& bars = *c.qivoGamePlayUI->qivoGamePlay;
        // The boosters are held from both sides: under the holder's tray and above the banner's
        // strip.
        for (ButtonView* button : {bars.removeCardBtn, bars.undoBtn, bars.shuffleBtn}) {
            ASSERT_TRUE(button->IsActiveInHierarchy());
            const Rect r = button->ScreenRect();
            EXPECT_LE(r.Bottom(), shape.y - banner)
                << button->Name() << " (and its word) over the banner's strip";
            EXPECT_GE(r.Top(), tray.Bottom()) << button->Name() << " under the holder";
        }
    }
}

}  // namespace
}  // namespace lw::test

namespace lw::test {
namespace {

// The screen rectangle of a card's picture.
Rect CardOnScreen(QivoGameController& c, CardView* card) {
    // Uses the same corners as OnScreen, but with the one footprint size shared by the cards, as a
    // card is not looked up by node name.
    const Vec3 centre = card->CentreWorld();
    const Vec2 half = 0.5f * CardView::kFootprint;
    const Vec3 a = c.gameplayCamera.WorldToScreenPoint({centre.x - half.x, centre.y + half.y, centre.z});
    const Vec3 b = c.gameplayCamera.WorldToScreenPoint({centre.x + half.x, centre.y - half.y, centre.z});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

TEST(QivoMatchIntegration,
     CardsStayOnTheTableAlsoWhenContinueLaysTheHolderBackAndTheOptionsCloseStaysOnItsCard) {
    QivoMatchFixture f;
    // CONTINUE is paid for with a video later in this test, so one must be on offer.
    f.services.ads.SetRewardedVideoAvailable(true);
    f.Boot();
    f.data.SetInt(LevelProgress::kCurrentLevelKey, 20);  // its right column reaches column 65
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    QivoGameController& c = f.Controller();
    // Measures table, tray and cards anew at each call, so the same check serves for the dealt
    // board and for the one after CONTINUE.
    auto expectOnTable = [&](const char* when) {
        const Rect table = OnScreen(c, "Table");
        const Rect tray = OnScreen(c, "HolderTray");
        for (CardView* card : c.gameLogic->CardsOnBoard()) {
            const Rect r = CardOnScreen(c, card);
            EXPECT_GE(r.Left(), table.Left()) << when << ": " << card->GetRT()->Name();
            EXPECT_LE(r.Right(), table.Right()) << when << ": " << card->GetRT()->Name();
            EXPECT_GE(r.Top(), table.Top()) << when << ": " << card->GetRT()->Name();
            // Half a pixel of slack lets a card touch the tray's edge without failing on rounding.
            EXPECT_LE(r.Bottom(), tray.Top() + 0.5f)
                << when << ": " << card->GetRT()->Name() << " over the tray";
        }
    };
    expectOnTable("dealt");

    ASSERT_TRUE(f.PlayUntilEnd(false));
    ASSERT_NE(c.OutOfSpaceScreen(), nullptr);
    f.Seconds(2.3f);
    f.TapWidget("GiveUpButton");
    f.Frames(2);
    f.Game().ui->Layout();
    const Rect card = f.Named("GiveupOptionPopup")->ScreenRect();
    // Searched for under the popup, so that the control compared with the card is the popup's own.
    const Rect close = f.Named("GiveupOptionPopup")->FindChild("CloseButton")->ScreenRect();
    EXPECT_TRUE(close.Left() >= card.Left() && close.Right() <= card.Right() && close.Top() >= card.Top() &&
                close.Bottom() <= card.Bottom())
        << "the options' close control lies on its card";
    // Closing the options leads back to the out-of-space screen, where the button for continuing
    // is.
    f.TapWidget("CloseButton");
    f.Frames(2);

    f.TapWidget("ContinueUsingAdBtn");
    f.Frames(2);
    f.services.ads.FinishRewardedVideo(true);
    // Time for the screen to go and for the cards to travel back before their places are measured.
    f.Seconds(1.0f);
    ASSERT_EQ(c.OutOfSpaceScreen(), nullptr);
    EXPECT_TRUE(c.gameLogic->mergeholderList.empty()) << "the holder's cards are back on the board";
    // The returned cards are on the board again and so are part of this check, which the dealt
    // positions alone would not cover.
    expectOnTable("laid back by CONTINUE");
}

}  // namespace
}  // namespace lw::test
