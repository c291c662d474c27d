#include <gtest/gtest.h>

#include <algorithm>

#include "content/FarmScreenBuilder.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "core/PrefKeys.h"
#include "meta/MissionObjects.h"
#include "meta/Statistics.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "screens/FarmScreenObjects.h"
#include "screens/FarmView.h"
#include "sim/SimulationBot.h"
#include "tutorial/TutorialFixture.h"

namespace lw::test {
namespace {

// A game whose main tutorial is over (and, unless asked, the VIP visitor's tutorial too).
void BootPastTheMainTutorial(TutorialFixture& fx, bool vipDone = true) {
    fx.data.SetInt(keys::kTutorialIndex, Tutorial::kLastStep + 1);
    if (vipDone) fx.data.SetString(keys::kVipTickets, R"({"managerTutorialIndex":4,"tutorialStatus":3})");
    fx.BootTutorial();
}

TEST(SideTutorials, TheVipTicketTutorialShowsTheVisitorAfterTheMainTutorial) {
    TutorialFixture fx;
    BootPastTheMainTutorial(fx, /*vipDone=*/false);
    fx.Seconds(0.5f);
    TutorialProgress& p = fx.Db().tutorialProgress;
    EXPECT_EQ(p.vipTicketsTutorialData.tutorialStatus, TutorialStatus::Started);
    EXPECT_NE(fx.Dialog().find("visitor"), std::string::npos) << fx.Dialog();
    ASSERT_TRUE(fx.FollowUntil(
        60.0f, [&] { return p.vipTicketsTutorialData.tutorialStatus == TutorialStatus::Completed; }));
    const auto& events = fx.services.analytics.designEvents;
    EXPECT_NE(std::find(events.begin(), events.end(), "prestige_0:ftue:tutorial_11"), events.end());
    // Completed: at the next start the button goes and the visitor's own visits are counted down.
    fx.RestartTutorial();
    EXPECT_FALSE(fx.T().hud.vip && fx.T().hud.vip->IsActiveSelf());
}

// The packer falls asleep while a panel is open: his tutorial waits for it to close. The statistics
// panel also hides the HUD buttons while it is open.
TEST(SideTutorials, PackagingWaitsWhileAPanelIsOpenAndStartsWhenItCloses) {
    struct Case {
        const char* panel;
        bool hidesHud;
    };
    for (const Case c : {Case{"farm screen", false}, Case{"statistics", true}}) {
        SCOPED_TRACE(c.panel);
        TutorialFixture fx;
        BootPastTheMainTutorial(fx);
        FarmView& farm = *FindFarmScreenObjects(fx.Game())->farmView;
        Statistics& stats = *FindMissionObjects(fx.Game())->statistics;
        const bool statistics = std::string(c.panel) == "statistics";
        if (statistics)
            stats.Init();
        else
            farm.Init();
        fx.Seconds(0.5f);
        Widget& farmButton = *fx.T().hud.farmWorker;
        EXPECT_EQ(farmButton.localScale.x, c.hidesHud ? 0.0f : 1.0f);
        PackagingWorker& packer = *FindMillObjects(fx.Game())->packagingWorker;
        packer.SetSleeping();
        TutorialProgress& p = fx.Db().tutorialProgress;
        EXPECT_EQ(p.packagingTutorialData.tutorialStatus, TutorialStatus::awaitForStart);
        EXPECT_EQ(fx.Dialog(), "");
        if (statistics)
            stats.Hide();
        else
            farm.Hide();
        fx.Seconds(0.5f);
        EXPECT_EQ(farmButton.localScale.x, 1.0f);
        EXPECT_EQ(p.packagingTutorialData.tutorialStatus, TutorialStatus::Started);
        EXPECT_NE(fx.Dialog().find("packer"), std::string::npos) << fx.Dialog();
        // Its dialog leads to the sleeping packer; a tap on him completes it.
        fx.TapShown();
        fx.Seconds(1.0f);
        EXPECT_EQ(fx.Hand(), "packagingWorker");
        fx.T().OnPackagingWorkerTapped();
        EXPECT_EQ(p.packagingTutorialData.tutorialStatus, TutorialStatus::Completed);
        EXPECT_EQ(fx.Dialog(), "");
    }
}

TEST(SideTutorials, ThePrestigeTutorialStartsAgainAfterARestart) {
    TutorialFixture fx;
    BootPastTheMainTutorial(fx);
    const IdleCurrency threshold = fx.Manager().GetPrestigeUpdateValue();
    fx.SetMoney(threshold);
    TutorialProgress& p = fx.Db().tutorialProgress;
    EXPECT_EQ(p.prestigeTutorialData.tutorialStatus, TutorialStatus::Started);
    EXPECT_NE(fx.Dialog(), "");
    // Its dialogs and hands lead through it to the end.
    ASSERT_TRUE(fx.FollowUntil(60.0f,
                               [&] {
                                   return fx.Db().tutorialProgress.prestigeTutorialData.tutorialStatus ==
                                          TutorialStatus::Completed;
                               }))
        << "step " << p.prestigeTutorialData.managerTutorialIndex << ", dialog '" << fx.Dialog()
        << "', hand '" << fx.Hand() << "'";
    EXPECT_EQ(fx.data.GetString(keys::kPrestigeTutorial), R"({"managerTutorialIndex":7,"tutorialStatus":3})");
    // The record is written but not read back: the loaded money, above the threshold, starts it again.
    fx.RestartTutorial();
    EXPECT_EQ(fx.Db().tutorialProgress.prestigeTutorialData.tutorialStatus, TutorialStatus::Started);
    EXPECT_EQ(fx.Db().tutorialProgress.prestigeTutorialData.managerTutorialIndex, 0);
}

TEST(SideTutorials, TheColliderGateKeepsTheManagerAreaAndTheThirdLoomShut) {
    TutorialFixture fx;
    BootPastTheMainTutorial(fx);
    Tutorial& t = fx.T();
    ASSERT_NE(t.managerArea, nullptr);
    ASSERT_NE(t.loom3MachineCollider, nullptr);
    auto enabled = [](Node* n) {
        for (Node* c = n; c;) {
            if (c->collider) return c->collider->enabled;
            c = c->Children().empty() ? nullptr : c->Children().front().get();
        }
        return false;
    };
    t.DisableAllCollider();
    EXPECT_FALSE(enabled(t.farmCollider));
    t.EnableAllCollider();
    EXPECT_TRUE(enabled(t.farmCollider));
    EXPECT_FALSE(enabled(t.managerArea)) << "the manager tutorial is not completed";
    EXPECT_FALSE(enabled(t.loom3MachineCollider)) << "prestige index 0";
    fx.Db().tutorialProgress.managerTutorialData.tutorialStatus = TutorialStatus::Completed;
    fx.Db().prestigeData.index = 1;
    t.EnableAllCollider();
    EXPECT_TRUE(enabled(t.managerArea));
    EXPECT_TRUE(enabled(t.loom3MachineCollider));
}

// A restart while a side tutorial showed its step leaves no button the player needs hidden or
// locked: the step is shown again, with its hand.
TEST(SideTutorials, ARestartDuringTheOrderTutorialShowsItsStepAgain) {
    TutorialFixture fx;
    BootPastTheMainTutorial(fx);
    fx.T().StartOrderTutorial();
    auto* order = dynamic_cast<Button*>(fx.T().hud.order);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(fx.Db().tutorialProgress.orderTutorialData.tutorialStatus, TutorialStatus::Started);
    EXPECT_FALSE(dynamic_cast<Button*>(fx.T().hud.shop)->IsInteractable());
    fx.Manager().SaveData();
    fx.RestartTutorial();
    order = dynamic_cast<Button*>(fx.T().hud.order);
    // The cloth still waits: the order flow shows its button, and the tutorial's step comes back.
    order->SetActive(true);
    fx.Seconds(0.5f);
    EXPECT_EQ(fx.Db().tutorialProgress.orderTutorialData.tutorialStatus, TutorialStatus::Started);
    EXPECT_TRUE(order->IsActiveInHierarchy() && order->IsInteractable());
    EXPECT_EQ(fx.Hand(), "OrderButton");
    // Opening the order panel completes it and frees the HUD.
    fx.T().OnOrderPanelOpening();
    EXPECT_EQ(fx.Db().tutorialProgress.orderTutorialData.tutorialStatus, TutorialStatus::Completed);
    EXPECT_TRUE(dynamic_cast<Button*>(fx.T().hud.shop)->IsInteractable());
}

TEST(SideTutorials, TheLoomPurchaseWaitsForTheEndOfTheMainTutorial) {
    TutorialFixture fx;
    fx.BootTutorial();
    fx.T().StartLoomPurchaseTutorial();
    EXPECT_EQ(fx.Db().tutorialProgress.loomMachinePurchaseTutorial.tutorialStatus,
              TutorialStatus::awaitForStart);
    EXPECT_FALSE(fx.T().IsLoomPurchaseTutorial());
    ASSERT_TRUE(fx.FollowToIndex(Tutorial::kLastStep + 1));
    fx.Seconds(0.5f);
    EXPECT_TRUE(fx.T().IsLoomPurchaseTutorial());
    EXPECT_EQ(fx.Hand(), "ShopButton");
    // The shop opens the first loom's screen; its build button builds it and ends the tutorial.
    ASSERT_TRUE(fx.FollowUntil(30.0f, [&] { return fx.Data().loomMachineUnlock_1; }));
    fx.Seconds(0.5f);
    EXPECT_EQ(fx.Db().tutorialProgress.loomMachinePurchaseTutorial.tutorialStatus, TutorialStatus::Completed);
    EXPECT_FALSE(fx.T().IsLoomPurchaseTutorial());
}

// The balance bot meets the loom purchase while it plays (a screen of its own may be open): it
// follows the tutorial's two taps to the built loom, in the time a player takes, and does not build
// the loom itself.
TEST(SideTutorials, TheBotBuildsItsFirstLoomThroughTheLoomPurchaseTutorial) {
    TutorialFixture fx;
    fx.services.ads.rewardedAvailable = true;  // the investor's videos play through, as in simulate
    fx.services.ads.autoReward = true;
    fx.BootTutorial();
    SimulationBot bot(fx.Game(), SimulationBotKind::Greedy);
    const ManagerTutorialData& loom = fx.Db().tutorialProgress.loomMachinePurchaseTutorial;
    auto play = [&](double seconds, auto done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            fx.host->Frame(GameFixture::kFrame);
            bot.AfterFrame(GameFixture::kFrame);
        }
        return done();
    };
    ASSERT_TRUE(play(600.0, [&] { return loom.tutorialStatus == TutorialStatus::Started; }));
    EXPECT_TRUE(play(10.0, [&] { return loom.tutorialStatus == TutorialStatus::Completed; }))
        << "the loom purchase stopped at step " << loom.managerTutorialIndex << ", dialog '" << fx.Dialog()
        << "'";
    EXPECT_TRUE(fx.Data().loomMachineUnlock_1);
    const auto& purchases = bot.Tally().purchases;
    EXPECT_EQ(purchases.count("buildLoom"), 0u) << "the bot built the loom itself";
}

}  // namespace
}  // namespace lw::test
