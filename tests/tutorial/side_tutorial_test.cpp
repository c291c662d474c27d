#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "content/FarmScreenBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "content/TimeTravelBuilder.h"
#include "content/VipBuilder.h"
#include "content/WelcomeBackBuilder.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "managers/AllManager.h"
#include "managers/ManagerObjects.h"
#include "meta/MissionObjects.h"
#include "meta/Statistics.h"
#include "meta/VIPHandler.h"
#include "meta/VipObjects.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRoot.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "screens/FarmScreenObjects.h"
#include "screens/FarmView.h"
#include "screens/TimeTravelScreens.h"
#include "screens/TimeTravelView.h"
#include "screens/WelcomeBackView.h"
#include "sim/SimulationBot.h"
#include "tutorial/TutorialFixture.h"

namespace lw::test {
namespace {

// The investor stands at the office: his HUD button is up, his walk in over.
bool WaitsAtOffice(VIPHandler& vip) {
    return vip.vipButton && vip.vipButton->IsActiveSelf() && vip.investor->IsActive() &&
           !vip.InvestorFollower().Path();
}

// A game whose main tutorial is over (and, unless asked, the VIP visitor's tutorial too).
void BootPastTheMainTutorial(TutorialFixture& fx, bool vipDone = true) {
    fx.data.SetInt(keys::kTutorialIndex, Tutorial::kLastStep + 1);
    if (vipDone) fx.data.SetString(keys::kVipTickets, R"({"managerTutorialIndex":4,"tutorialStatus":3})");
    fx.BootTutorial();
}

// The visitor's tutorial begins after the main tutorial: his car drives in, and its first dialog and
// its hand on him show only once he stands at the office.
TEST(SideTutorials, TheVipTicketTutorialShowsTheVisitorAfterTheMainTutorial) {
    TutorialFixture fx;
    BootPastTheMainTutorial(fx, /*vipDone=*/false);
    fx.Seconds(0.5f);
    TutorialProgress& p = fx.Db().tutorialProgress;
    EXPECT_EQ(p.vipTicketsTutorialData.tutorialStatus, TutorialStatus::Started);
    VIPHandler& vip = *FindVipObjects(fx.Game())->vipHandler;
    EXPECT_TRUE(vip.car->IsActive()) << "the car drives in";
    int framesWaited = 0;
    while (fx.Dialog().empty() && framesWaited < 60 * 60) {
        EXPECT_EQ(fx.Hand(), "");
        fx.Frames(1);
        ++framesWaited;
    }
    EXPECT_GT(framesWaited, 60) << "the dialog did not wait for the investor";
    EXPECT_TRUE(WaitsAtOffice(vip));
    EXPECT_EQ(fx.Hand(), "vip");
    EXPECT_NE(fx.Dialog().find("visitor"), std::string::npos) << fx.Dialog();
    ASSERT_TRUE(fx.FollowUntil(
        60.0f, [&] { return p.vipTicketsTutorialData.tutorialStatus == TutorialStatus::Completed; }));
    const auto& events = fx.services.analytics.designEvents;
    EXPECT_NE(std::find(events.begin(), events.end(), "prestige_0:ftue:tutorial_11"), events.end());
    // Completed: at the next start the button goes and the visitor's own visits are counted down.
    fx.RestartTutorial();
    EXPECT_FALSE(fx.T().hud.vip && fx.T().hud.vip->IsActiveSelf());
}

// The tutorial ends while the investor still waits for his answer: no second car comes for him, his
// tap area is his visit's alone (the tutorial's gate neither opens nor shuts it), and his panel
// hides the HUD while it is open. His answer starts the next visit's countdown.
TEST(SideTutorials, AfterTheVipTutorialOneVisitAtATime) {
    TutorialFixture fx;
    BootPastTheMainTutorial(fx, /*vipDone=*/false);
    TutorialProgress& p = fx.Db().tutorialProgress;
    ASSERT_TRUE(fx.FollowUntil(
        90.0f, [&] { return p.vipTicketsTutorialData.tutorialStatus == TutorialStatus::Completed; }));
    VIPHandler& vip = *FindVipObjects(fx.Game())->vipHandler;
    ASSERT_TRUE(WaitsAtOffice(vip));
    EXPECT_TRUE(vip.IsInvestorTappable());
    fx.Seconds(130.0f);
    EXPECT_TRUE(WaitsAtOffice(vip)) << "a second car took him away unanswered";
    EXPECT_EQ(vip.CarFollower().Path(), nullptr);
    EXPECT_TRUE(vip.IsInvestorTappable());
    Widget& farmButton = *fx.T().hud.farmWorker;
    vip.Init();
    fx.Seconds(0.5f);
    EXPECT_EQ(farmButton.localScale.x, 0.0f) << "the VIP panel leaves the HUD up";
    vip.OnclickRejct();
    fx.Seconds(0.5f);
    EXPECT_EQ(farmButton.localScale.x, 1.0f);
    EXPECT_FALSE(vip.IsInvestorTappable());
    fx.T().EnableAllCollider();
    EXPECT_FALSE(vip.IsInvestorTappable()) << "the gate switched the walking-out investor on";
    fx.Seconds(10.0f);
    ASSERT_TRUE(vip.IsCountingDown());
    fx.T().EnableAllCollider();
    EXPECT_FALSE(vip.IsInvestorTappable()) << "the gate switched him on during the countdown";
    fx.T().DisableAllCollider();
    fx.Seconds(150.0f);
    EXPECT_TRUE(WaitsAtOffice(vip)) << "the next visit came";
    EXPECT_TRUE(vip.IsInvestorTappable());
}

// No side tutorial opens over any open screen: each of them makes the packer's tutorial wait, and
// closing it lets it start.
TEST(SideTutorials, EveryOpenScreenHoldsBackASideTutorial) {
    struct Case {
        const char* panel;
        std::function<void(GameScene&)> open, close;
    };
    auto vip = [](GameScene& g) -> VIPHandler& { return *FindVipObjects(g)->vipHandler; };
    const Case cases[] = {
        {"VIP panel", [&](GameScene& g) { vip(g).Init(); }, [&](GameScene& g) { vip(g).OnclickRejct(); }},
        {"time travel", [](GameScene& g) { FindTimeTravelScreens(g)->OpenTimeTravel(); },
         [](GameScene& g) { FindTimeTravelScreens(g)->timeTravelScript->ClosedPopup(); }},
        {"welcome back", [](GameScene& g) { FindWelcomeBack(g)->panel->SetActive(true); },
         [](GameScene& g) { FindWelcomeBack(g)->panel->SetActive(false); }},
        {"puzzle", [](GameScene& g) { g.gameManager->StartQivoMatch(); },
         [](GameScene& g) { g.gameManager->HideQivoMatch(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        TutorialFixture fx;
        BootPastTheMainTutorial(fx);
        std::set<std::string> names;
        for (const auto& panel : fx.T().panels) names.insert(panel.name);
        EXPECT_TRUE(names.count(c.panel));
        c.open(fx.Game());
        fx.Seconds(0.5f);
        EXPECT_TRUE(fx.T().CheckUIPanelIsOpen());
        FindMillObjects(fx.Game())->packagingWorker->SetSleeping();
        TutorialProgress& p = fx.Db().tutorialProgress;
        EXPECT_EQ(p.packagingTutorialData.tutorialStatus, TutorialStatus::awaitForStart);
        EXPECT_EQ(fx.Dialog(), "");
        c.close(fx.Game());
        fx.Seconds(0.5f);
        EXPECT_FALSE(fx.T().CheckUIPanelIsOpen());
        fx.T().CheckAnyTutorialLeft();
        EXPECT_EQ(p.packagingTutorialData.tutorialStatus, TutorialStatus::Started);
        EXPECT_NE(fx.Dialog().find("packer"), std::string::npos) << fx.Dialog();
    }
}

// A side tutorial that explains an open screen covers neither that screen's title and the figures it
// talks about, nor the control its hand points at, in every window shape: the manager list's title,
// and the prestige panel's title with its NOW > NEXT levels (its buttons too where it names them).
TEST(SideTutorials, TheDialogCoversNotWhatItsStepExplainsInEveryWindowShape) {
    const Vec2 shapes[] = {
        {720.0f, 1280.0f}, {720.0f, 1520.0f}, {1080.0f, 2520.0f}, {768.0f, 1024.0f}, {1280.0f, 720.0f}};
    const std::vector<std::string> prestigePanel{"PrestigeTitle", "PrestigeCurrentLevelBadge",
                                                 "PrestigeNextLevelBadge", "PrestigeCurrentLevelCaption",
                                                 "PrestigeNextLevelCaption"};
    for (const Vec2 shape : shapes) {
        SCOPED_TRACE(std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
        TutorialFixture fx;
        fx.data.SetInt(keys::kTutorialIndex, Tutorial::kLastStep + 1);
        fx.data.SetString(keys::kVipTickets, R"({"managerTutorialIndex":4,"tutorialStatus":3})");
        fx.data.SetString(keys::kManagerTutorial, R"({"managerTutorialIndex":2,"tutorialStatus":2})");
        fx.BootTutorial(shape);
        std::set<std::string> reported;
        int checked = 0;
        auto check = [&](const std::vector<std::string>& subject) {
            if (fx.Dialog().empty()) return;
            fx.follower->PrepareScreen();
            fx.T().Update();  // the dialog takes its place for the laid-out screen
            fx.follower->PrepareScreen();
            ++checked;
            const Rect d = fx.View().dialogHolder->ScreenRect();
            std::vector<const Widget*> covered;
            for (const std::string& name : subject)
                if (const Widget* w = fx.Game().ui->FindDescendant(name); w && w->IsActiveInHierarchy())
                    covered.push_back(w);
            if (const auto hand = fx.Game().tutorialGuides->ShownHand(); hand && hand->widget)
                covered.push_back(hand->widget);
            for (const Widget* w : covered) {
                const Rect r = w->ScreenRect();
                const bool overlap = d.x + d.width > r.x + 0.5f && r.x + r.width > d.x + 0.5f &&
                                     d.y + d.height > r.y + 0.5f && r.y + r.height > d.y + 0.5f;
                if (overlap && reported.insert(w->Name() + "|" + fx.Dialog()).second)
                    ADD_FAILURE() << "the dialog '" << fx.Dialog() << "' covers " << w->Name();
            }
        };
        // The manager tutorial resumes at its manager-list step.
        fx.Seconds(0.5f);
        ASSERT_EQ(fx.Db().tutorialProgress.managerTutorialData.managerTutorialIndex, 2);
        check({"ManagerListTitle"});
        // The prestige tutorial, followed to its end.
        fx.T().UpdateManagerTutorialIndex();
        FindManagerObjects(fx.Game())->allManager->Hide();
        fx.Seconds(0.5f);
        const ManagerTutorialData& prestige = fx.Db().tutorialProgress.prestigeTutorialData;
        fx.SetMoney(fx.Manager().GetPrestigeUpdateValue());
        ASSERT_EQ(prestige.tutorialStatus, TutorialStatus::Started);
        int frame = 0;
        EXPECT_TRUE(fx.FollowUntil(
            60.0f,
            [&] {
                if (frame++ % 5 == 0 && prestige.managerTutorialIndex >= 2) {
                    std::vector<std::string> subject = prestigePanel;
                    if (prestige.managerTutorialIndex == 5)
                        subject = {"PrestigeTitle", "PrestigeCancelButton", "PrestigeUnlockButton"};
                    check(subject);
                }
                return prestige.tutorialStatus == TutorialStatus::Completed;
            }))
            << "stuck at step " << prestige.managerTutorialIndex;
        EXPECT_GT(checked, 4);
    }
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
