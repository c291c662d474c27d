// Leaving the tile-match puzzle (its close control and the back key), the end screens' first tap,
// and what a won level pays into the works, in the real game scene at 1/60 s frames.
#include "QivoMatchFixture.h"
#include "content/ManagersBuilder.h"
#include "core/GameplayView.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "tilematch/LevelProgress.h"
#include "tilematch/QivoRewardBank.h"

namespace lw::test {
namespace {

int Failures(QivoMatchFixture& f, int level) {
    return LevelProgress(f.data.Store()).GetNumberOfTimeUserFailedOnLevel(level);
}
// Adds up matches over the whole tree, so a question shown twice gives 2. A hidden widget, or one
// marked for destruction but still in the tree, adds nothing itself, though its children are still
// visited. root must not be null.
int Count(Widget* root, const std::string& name) {
    int n = root->Name() == name && root->IsActiveInHierarchy() && !root->IsDestroyPending() ? 1 : 0;
    for (const auto& c : root->Children()) n += Count(c.get(), name);
    return n;
}

enum class Way { CloseControl, BackKey };

void Leave(QivoMatchFixture& f, Way way) {
    if (way == Way::CloseControl)
        f.TapWidget("QivoCloseButton");
    else
        f.Game().input->BackKey();
    f.Frames(2);
}

TEST(QivoMatchLeaving, LeavingMidLevelAsksOnceThenGivesUpAndGivesTheFactoryItsHudInputAndMusic) {
    for (Way way : {Way::CloseControl, Way::BackKey}) {
        SCOPED_TRACE(way == Way::CloseControl ? "close control" : "back key");
        // A new game for each way starts the failure count at 0 again, so each pass can expect
        // exactly 1 after giving up.
        QivoMatchFixture f;
        f.Boot();
        LevelProgress(f.data.Store()).SetCurrentLevel(4);
        f.Music().Play();
        f.OpenFromHud();
        ASSERT_NE(f.Open(), nullptr);
        // The pick is what makes leaving count: the next test leaves with nothing picked, gets no
        // question and records no failure.
        ASSERT_TRUE(f.TapFreeCard(false));
        f.Seconds(0.5f);
        // Taken after the puzzle has opened, so the later +1 counts just the restart on closing
        // and not the Play call above.
        const int playsBefore = f.Music().playCount;

        Leave(f, way);
        ASSERT_NE(f.Open(), nullptr) << "leaving mid-level asks first";
        EXPECT_EQ(Count(f.Game().ui.get(), "QivoLeaveConfirm"), 1);
        EXPECT_EQ(Failures(f, 4), 0);
        if (way == Way::CloseControl) {
            // The question covers the close control: a second press reaches nothing new.
            f.Game().ui->Layout();
            f.TapAt(f.Named("QivoCloseButton")->ScreenRect().Center());
            f.Frames(2);
            EXPECT_EQ(Count(f.Game().ui.get(), "QivoLeaveConfirm"), 1) << "asked once";
        }

        f.TapWidget("QivoLeaveConfirmButton");
        f.Frames(2);
        EXPECT_EQ(f.Open(), nullptr);
        EXPECT_EQ(Failures(f, 4), 1) << "leaving counts as giving up";
        EXPECT_EQ(LevelProgress(f.data.Store()).GetCurrentLevel(), 4) << "the level stays";
        EXPECT_TRUE(f.View().IsActiveSelf()) << "the factory HUD is back";
        EXPECT_TRUE(f.Game().input->IsWorldInputEnabled());
        EXPECT_TRUE(f.Game().ui->IsInputEnabled());
        EXPECT_EQ(f.Music().playCount, playsBefore + 1);
        EXPECT_TRUE(f.Music().IsPlaying()) << "the factory music restarts after every close";
        EXPECT_FALSE(f.log.Contains("Inside Particles")) << "no burst without a win";
        // Open() is null two frames after the answer, but the puzzle's own object gets 1.2 s more
        // before it must be gone.
        f.Seconds(1.2f);
        EXPECT_EQ(f.Named("QivoMatch_Integration"), nullptr);
    }
}

TEST(QivoMatchLeaving, StayOrTheBackKeyOnTheQuestionGoesOnPlayingAndALeaveBeforeAnyPickCostsNothing) {
    QivoMatchFixture f;
    f.Boot();
    LevelProgress(f.data.Store()).SetCurrentLevel(4);
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    ASSERT_TRUE(f.TapFreeCard(false));
    f.Seconds(0.5f);
    // Both answers run in one game, so the second pass also shows that the question can be asked
    // again after it was dismissed.
    for (const char* answer : {"QivoLeaveStayButton", "back"}) {
        SCOPED_TRACE(answer);
        f.TapWidget("QivoCloseButton");
        f.Frames(2);
        ASSERT_EQ(Count(f.Game().ui.get(), "QivoLeaveConfirm"), 1);
        // Going through std::string compares the characters; == on two const char pointers would
        // compare addresses.
        if (std::string(answer) == "back")
            f.Game().input->BackKey();
        else
            f.TapWidget(answer);
        f.Frames(2);
        EXPECT_EQ(Count(f.Game().ui.get(), "QivoLeaveConfirm"), 0);
        ASSERT_NE(f.Open(), nullptr);
        EXPECT_EQ(Failures(f, 4), 0);
        EXPECT_TRUE(f.TapFreeCard(false)) << "play goes on";
        f.Seconds(0.5f);
    }

    // A fresh opening with nothing picked yet: the close control leaves at once, nothing given up.
    f.Manager().HideQivoMatch();
    // Gives the hidden puzzle the same 1.2 s to go away before a new one opens. Hiding it adds no
    // failure either, since the count at the end is still 0.
    f.Seconds(1.2f);
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    f.TapWidget("QivoCloseButton");
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_EQ(Failures(f, 4), 0);
}

TEST(QivoMatchLeaving, AnEndScreensControlAnswersItsFirstTapAsSoonAsItIsDrawn) {
    struct Case {
        bool toWin;
        const char* control;
    };
    for (const Case& c : {Case{true, "HomeButton"}, Case{false, "GiveUpButton"}}) {
        SCOPED_TRACE(c.control);
        QivoMatchFixture f;
        f.Boot();
        LevelProgress(f.data.Store()).SetCurrentLevel(c.toWin ? 1 : 5);
        f.OpenFromHud();
        ASSERT_TRUE(f.PlayUntilEnd(c.toWin));
        bool tapped = false;
        // Polls for at most 300 frames, 5 s at 1/60 s each. The check comes before the frame
        // advances, so the tap falls in the iteration that first finds the control active. It then
        // has two frames to take effect: one in the loop, one after it.
        for (int i = 0; i < 300 && !tapped; ++i) {
            Widget* control = f.Named(c.control);
            if (control && control->IsActiveInHierarchy()) {
                f.TapWidget(c.control);  // the first frame it is drawn
                tapped = true;
            }
            f.Frames(1);
        }
        ASSERT_TRUE(tapped) << "the control appears";
        f.Frames(1);
        if (c.toWin) {
            EXPECT_EQ(f.Open(), nullptr) << "one tap on HOME goes home";
        } else {
            ASSERT_NE(f.Open(), nullptr);
            EXPECT_TRUE(f.Named("GiveupOptionPopup")->IsActiveInHierarchy()) << "one tap opens the options";
        }
    }
}

// Looks the manager up again at each call. The game must be booted first, as neither the manager
// objects nor the handler is checked for null.
MachineWorkerManager* BobbinTwoManager(QivoMatchFixture& f) {
    return FindManagerObjects(f.Game())->managerHandler->FindMachineWorkerManager(ManagerSubType::bobbin_2);
}

TEST(QivoMatchReward, AWonLevelShowsItsRewardAndHomePaysItOnceEvenOnADoubleTap) {
    QivoMatchFixture f;
    f.Boot();
    const double coins = f.View().bizCoin().RealValue();
    const int cards = BobbinTwoManager(f)->managerCommanData.currentCardTotal;
    f.OpenFromHud();
    ASSERT_TRUE(f.PlayUntilEnd(true));
    ASSERT_NE(f.Controller().WinScreen(), nullptr);
    WinGameController& win = *f.Controller().WinScreen();
    EXPECT_EQ(win.coinText->text, "+3 business coins");
    EXPECT_EQ(win.cointTextVideo->text, "+1 manager card");
    EXPECT_FALSE(win.gemText->Parent()->IsActiveSelf()) << "level 1 pays no gems: no gem line";
    EXPECT_EQ(f.View().bizCoin().RealValue(), coins) << "nothing is paid before HOME";
    EXPECT_TRUE(f.data.HasKey(QivoRewardBank::kPendingRewardKey));

    f.Seconds(2.3f);
    f.Game().ui->Layout();
    // Kept as a point because the first tap may close the screen, and the later taps must still
    // land on the same spot.
    const Vec2 home = f.Named("HomeButton")->ScreenRect().Center();
    f.TapAt(home);
    f.TapAt(home);  // a double tap in the same frame
    f.Frames(1);
    // A third tap, one frame later, covers the case where the first has already been handled.
    // Paying on each tap would give coins + 9 instead of coins + 3.
    f.TapAt(home);
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_EQ(f.View().bizCoin().RealValue(), coins + 3.0) << "paid once";
    EXPECT_EQ(BobbinTwoManager(f)->managerCommanData.currentCardTotal, cards + 1)
        << "the card goes to the first manager still short of cards (bobbin 1's has its two)";
    EXPECT_FALSE(f.data.HasKey(QivoRewardBank::kPendingRewardKey));
    EXPECT_EQ(f.Data().bizCoins.RealValue(), coins + 3.0) << "and it is in the saved record";
}

TEST(QivoMatchReward, AKillBeforeHomeStillPaysTheRewardOnceAtTheNextStart) {
    QivoMatchFixture f;
    f.Boot();
    const double coins = f.View().bizCoin().RealValue();
    f.OpenFromHud();
    ASSERT_TRUE(f.PlayUntilEnd(true));
    ASSERT_TRUE(f.data.HasKey(QivoRewardBank::kPendingRewardKey));
    // The win has already moved the level from 1 to 2 without HOME, so after a kill the pending
    // key is what still stands for level 1's reward.
    EXPECT_EQ(f.data.GetInt(LevelProgress::kCurrentLevelKey), 2);

    f.Restart(false);  // killed on the win screen: no save on the way out
    f.Frames(2);
    EXPECT_EQ(f.View().bizCoin().RealValue(), coins + 3.0) << "paid at the next start";
    EXPECT_FALSE(f.data.HasKey(QivoRewardBank::kPendingRewardKey));
    EXPECT_EQ(f.Data().qivoMatchLevelNumber, 2);
    // A second start finds no pending key; a reward still pending would show here as coins + 6.
    f.Restart(false);
    f.Frames(2);
    EXPECT_EQ(f.View().bizCoin().RealValue(), coins + 3.0) << "and never again";
}

}  // namespace
}  // namespace lw::test
