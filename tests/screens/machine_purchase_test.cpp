// The machine shop on the full game scene: the HUD shop button in and out of the loom-purchase
// step, and buying the first loom through the panel.
#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "content/FarmScreenBuilder.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "core/MachineDataTest.h"
#include "meta/Mission.h"
#include "meta/MissionObjects.h"
#include "meta/MissionProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/ClickOnObject.h"
#include "screens/FarmScreenObjects.h"
#include "screens/MachinePurchase.h"
#include "screens/WorldButtonManager.h"

namespace lw::test {
namespace {

// Stands in for the tutorial so a test can switch the loom step on by hand and count what the shop
// asks of it. Completing the step clears loomStep, so the panel's next query finds the step over;
// the buying test relies on this when it expects the locked buttons back.
class FakeLoomTutorial : public IScreenTutorial {
public:
    bool IsLoomPurchaseTutorial() const override { return loomStep; }
    void ShowLoomPurchaseStep() override { ++shown; }
    void CompleteLoomPurchaseStep() override {
        loomStep = false;
        ++completed;
    }
    void CheckPendingSteps() override { ++pendingChecks; }

    bool loomStep = false;
    int shown = 0;
    int completed = 0;
    int pendingChecks = 0;
};

class MachinePurchaseTest : public ::testing::Test, public ScreenFixture {
public:
    void SetUp() override {
        Boot();
        // The scene is given the address of a member of this test. Members are destroyed before
        // the ScreenFixture base, so TearDown has to clear the pointer while the fake still
        // exists.
        Objects().tutorial.tutorial = &tutorial;
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so there may be no host or
        // game to clear.
        if (host && host->Game()) Objects().tutorial.tutorial = nullptr;
    }

    // These helpers look their object up on each call, so no reference has to be carried across a
    // Restart.
    MachinePurchase& Shop() { return *FindFarmScreenObjects(Game())->machinePurchase; }
    MachineDataTest& Loom1Record() { return *Data().FindMachine("loom_1"); }
    LoomMachine& Loom1() { return *FindMillObjects(Game())->looms[0]; }
    Mission& Missions() { return *FindMissionObjects(Game())->mission; }
    WorldButtonManager& World() { return *Objects().worldButtonManager; }

    FakeLoomTutorial tutorial;
};

// The step adds a flat 1000 to anything below 1000 rather than filling up to it: 400 becomes 1400
// and 999.5 becomes 1999.5, while exactly 1000 stays.
TEST_F(MachinePurchaseTest, TheLoomStepTopsTheMoneyUpBy1000OnlyWhenBelow1000) {
    struct Case {
        double money;
        double expected;
    };
    for (const Case& c :
         {Case{400, 1400}, Case{0, 1000}, Case{999.5, 1999.5}, Case{1000, 1000}, Case{5000, 5000}}) {
        SCOPED_TRACE(c.money);
        // Assigning over the member resets the counters but keeps its address, so the pointer set
        // in SetUp stays good.
        tutorial = FakeLoomTutorial{};
        tutorial.loomStep = true;
        SetMoney(IdleCurrency(c.money));
        Shop().OnClickOpen();
        EXPECT_EQ(Money(), IdleCurrency(c.expected));
        EXPECT_EQ(tutorial.shown, 1);

        // Opening the panel in the step tops up the same way (nothing more once covered) and
        // locks the ways out of it.
        Shop().Init(Machines::Loom);
        Frames(10);
        EXPECT_EQ(Money(), IdleCurrency(c.expected));
        EXPECT_EQ(tutorial.shown, 2);
        EXPECT_FALSE(ButtonNamed("ShopCloseButton").IsInteractable());
        EXPECT_FALSE(ButtonNamed("ShopVehiclesTab").IsInteractable());
        // Hidden by code because the close button is locked during the step; the next case then
        // starts with the panel closed.
        Shop().Hide();
        Frames(10);
    }
    // The step's tap goes to the first loom (once the world's tap targets exist).
    if (Shop().FindTapTarget("loom_1")) {
        ASSERT_NE(World().currentCleaningMachine, nullptr);
        EXPECT_EQ(World().currentCleaningMachine->machineId, "loom_1");
    }
}

TEST_F(MachinePurchaseTest, BuyingLoom1PaysOnceUnlocksItInTheWorldLaterAndReportsTheMission) {
    ASSERT_FALSE(Data().loomMachineUnlock_1);
    const IdleCurrency price = Loom1Record().machineUnlockPrice;
    ASSERT_FALSE(Missions().IsMissionComplete(MissionProgress::kLoomUnlockMissionId));
    tutorial.loomStep = true;
    // Enough that the step's top-up adds nothing on opening, and 1000 is left after the purchase.
    SetMoney(price + IdleCurrency(1000));
    Shop().Init(Machines::Loom);
    Frames(10);
    const IdleCurrency before = Money();
    EXPECT_EQ(Ui().FindDescendantAs<Text>("ShopLoomPriceText")->text, price.ToString());
    ASSERT_TRUE(ButtonNamed("ShopLoomBuyButton").IsInteractable());

    // No frames run after the tap, so the checks below see what the purchase does at once, before
    // the delayed unlock in the world.
    TapWidget("ShopLoomBuyButton", 0);
    EXPECT_EQ(Money(), before - price);
    EXPECT_TRUE(Loom1Record().isUnLock);
    EXPECT_TRUE(Data().loomMachineUnlock_1);
    EXPECT_FALSE(Loom1().isUnlock);  // the world follows 0.2 s later
    EXPECT_TRUE(Missions().IsMissionComplete(MissionProgress::kLoomUnlockMissionId));
    EXPECT_FALSE(ButtonNamed("ShopLoomBuyButton").IsActiveSelf());
    EXPECT_TRUE(Ui().FindDescendant("ShopLoomPurchasedMarker")->IsActiveSelf());
    EXPECT_EQ(tutorial.completed, 1);
    EXPECT_TRUE(ButtonNamed("ShopCloseButton").IsInteractable());
    EXPECT_TRUE(ButtonNamed("ShopVehiclesTab").IsInteractable());
    // At 60 frames a second this is 0.1 s, short of the delay; the 9 frames after it bring the
    // total to 0.25 s, past it.
    Frames(6);
    EXPECT_FALSE(Loom1().isUnlock);
    Frames(9);
    EXPECT_TRUE(Loom1().isUnlock);

    // Bought once only, and kept over a restart without a quit.
    Shop().OnClickPurchaseLoomMachine_1();
    // The handler is called directly because the button is gone. The 1000 left would cover the
    // price of 1000 again, so the refusal comes from the loom being owned, not from lack of money.
    EXPECT_EQ(Money(), before - price);
    Restart(/*quit=*/false);
    EXPECT_TRUE(Data().loomMachineUnlock_1);
}

TEST_F(MachinePurchaseTest, TheBuyButtonIsGreyWhileTheMoneyFallsShort) {
    const IdleCurrency price = Loom1Record().machineUnlockPrice;
    SetMoney(price - IdleCurrency(1));
    Shop().Init(Machines::Loom);
    Frames(10);
    Button& buy = ButtonNamed("ShopLoomBuyButton");
    // The query, the button state and the handler are checked separately: the direct call below
    // goes round the grey button, so the handler has to refuse by itself.
    EXPECT_FALSE(Shop().CanPurchaseLoomMachine_1());
    EXPECT_FALSE(buy.IsInteractable());
    EXPECT_EQ(buy.color, (Color{0.6f, 0.6f, 0.62f, 1.0f}));
    Shop().OnClickPurchaseLoomMachine_1();
    EXPECT_FALSE(Data().loomMachineUnlock_1);

    // Exactly the price is enough. InitMachineView works the button state out again from the new
    // money.
    SetMoney(price);
    Shop().InitMachineView();
    EXPECT_TRUE(buy.IsInteractable());
    EXPECT_NE(buy.color, (Color{0.6f, 0.6f, 0.62f, 1.0f}));
}

TEST_F(MachinePurchaseTest, TabsSwapAndCloseScalesDownOutsideTheTutorialIndices8And9) {
    Shop().Init(Machines::Loom);
    Frames(10);
    TapWidget("ShopVehiclesTab");
    EXPECT_TRUE(Ui().FindDescendant("ShopVehiclesContent")->IsActiveSelf());
    EXPECT_FALSE(Ui().FindDescendant("ShopMachinesContent")->IsActiveSelf());

    // At this index taps on the tab and the close button are ignored, so the vehicles tab stays up
    // and the panel stays open.
    Db().tutorialProgress.tutorialIndex = 8;
    TapWidget("ShopMachinesTab");
    EXPECT_TRUE(Ui().FindDescendant("ShopVehiclesContent")->IsActiveSelf());
    TapWidget("ShopCloseButton");
    EXPECT_TRUE(Shop().IsOpen());

    Db().tutorialProgress.tutorialIndex = 20;
    TapWidget("ShopMachinesTab");
    EXPECT_TRUE(Ui().FindDescendant("ShopMachinesContent")->IsActiveSelf());
    // Three frames are 0.05 s, still inside the closing animation; the further 0.12 s lets it
    // finish.
    TapWidget("ShopCloseButton", 3);
    EXPECT_TRUE(Shop().IsOpen());
    Seconds(0.12f);
    EXPECT_FALSE(Shop().IsOpen());
    // One check in total over both close taps, the ignored one included.
    EXPECT_EQ(tutorial.pendingChecks, 1);
}

TEST_F(MachinePurchaseTest, TheShopButtonOpensTheMachineScreenOnTheFirstBobbinMachine) {
    if (!Shop().FindTapTarget("bobbin_1"))
        GTEST_SKIP() << "the world's tap targets are not built yet (BuildWorldTaps registers \"bobbin_1\")";
    // Makes loom_2 the current machine first, so that finding bobbin_1 later can only be the work
    // of the shop button.
    World().ButtonClicked("loom_2", Machines::Loom, nullptr);
    Seconds(1.0f);
    TapWidget("MachineCloseButton");  // the open screen keeps the HUD waiting under it
    Seconds(1.0f);
    TapWidget("ShopButton");
    ASSERT_NE(World().currentCleaningMachine, nullptr);
    EXPECT_EQ(World().currentCleaningMachine->machineId, "bobbin_1");
    EXPECT_FALSE(Shop().IsOpen());
}

}  // namespace
}  // namespace lw::test
