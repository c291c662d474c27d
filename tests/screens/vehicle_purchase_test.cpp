// The vehicle screen on the full game scene: opening it from the HUD and the world, its price
// buttons, the farm-trolley purchases, the worker upgrades with their speed and capacity steps,
// the managers of the farm-trolley and packaging lines, and the tutorial's first purchase.
#include <gtest/gtest.h>

#include <string>

#include "content/FactoryBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MillBuilder.h"
#include "content/VehicleScreenBuilder.h"
#include "core/SaveScheduler.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "managers/TrollyManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "production/BobbinStorageWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/LoomWorker.h"
#include "production/MillObjects.h"
#include "production/ProductionObjects.h"
#include "production/WhiteClothWorker.h"
#include "screens/ScreenFixture.h"
#include "screens/ScreenTutorial.h"
#include "screens/VehiclePurchase.h"
#include "screens/VehicleScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw::test {
namespace {

// Compared with == against a button's colour, so it must equal the screen's own greyed tint
// exactly, in all four channels.
const Color kNotClickable{0.6f, 0.6f, 0.62f, 1.0f};

// A tutorial that moves its index on as the real one does and records what the screen asks of it.
class RecordingTutorial : public IScreenTutorial {
public:
    // Keeps a reference to the game's own tutorial index, so steps made here are seen by the
    // screen at once, and the recorder must not be used after that game is gone.
    explicit RecordingTutorial(int& index) : index_(index) {}
    void NextStep() override { ++index_; }
    void CompleteFarmTrollyStep() override { ++completedFarmTrolly; }
    void HideHand() override { ++handHidden; }
    int completedFarmTrolly = 0;
    int handHidden = 0;

private:
    int& index_;
};

// Every test boots a full game of its own. Most helpers look their object up again on each call
// instead of caching it, which lets a test destroy the game, boot another and go on using them.
class VehicleScreen : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override { BootScreens(); }

    VehiclePurchase& Screen() { return *FindVehicleScreenObjects(Game())->vehiclePurchase; }
    // A missing widget and one of another type both end as null in the cast and throw with the
    // name, so a test stops there instead of dereferencing null. To check that a widget is gone,
    // ask Ui().FindWidget directly.
    template <class T = Widget>
    T& W(const std::string& name) {
        T* w = dynamic_cast<T*>(Ui().FindWidget(name));
        if (!w) throw std::logic_error("no widget " + name);
        return *w;
    }
    // Takes the parents into account: a widget under a hidden panel counts as not shown even if it
    // is active itself. An unknown name throws instead of giving false.
    bool Shown(const std::string& name) { return W(name).IsActiveInHierarchy(); }
    std::string TextOf(const std::string& name) { return W<Text>(name).text; }
    // Needs at least one recorded event, since back() on an empty vector is undefined.
    const std::string& LastEvent() { return services.analytics.designEvents.back(); }

    CottonStorageWorker& FactoryTrolly() { return *FindProductionObjects(Game())->cottonStorageWorker; }
    MillObjects& Mill() { return *FindMillObjects(Game()); }
    TrollyManager& Manager(ManagerSubType type) {
        return *FindManagerObjects(Game())->managerHandler->FindTrollyManager(type);
    }

    // One upgrade through the screen's action, its pulse and the refill after it.
    void Upgrade(int tab) {
        // Calls the click handlers directly, so an upgrade can be tried even while its button is
        // hidden or disabled. The handler itself then has to refuse it. Any tab other than 1, 2 or
        // 3 ends up at the white cloth worker.
        VehiclePurchase& s = Screen();
        switch (tab) {
            case 1:
                s.OnClickFectoryTrollyUpgrade();
                break;
            case 2:
                s.OnClickBobbineWorkerUpgrade();
                break;
            case 3:
                s.OnClickLoomWorkerUpgrade();
                break;
            default:
                s.OnClickWhiteClothWorkerUpgrade();
                break;
        }
        // Fourteen frames let the press play out, so that callers read the labels and worker
        // values after the refill and not in the middle of the pulse.
        Frames(14);
    }
};

// Opens through a real tap on the HUD, so the button's wiring is tested along with the screen.
TEST_F(VehicleScreen, TheHudButtonOpensTheFarmTabAndCloseReleasesTheCamera) {
    ASSERT_FALSE(Shown("VehicleScreen"));
    TapWidget("VehicleButton");
    EXPECT_TRUE(Screen().IsOpen());
    EXPECT_TRUE(Shown("VehicleTabPanel_0"));
    EXPECT_TRUE(Shown("VehicleTab_0Highlight"));
    EXPECT_FALSE(Shown("VehicleTabPanel_1"));
    // Tab 0 is the first, so there is nothing to the left of it.
    EXPECT_FALSE(W<Button>("VehicleLeftButton").IsInteractable());
    EXPECT_TRUE(W<Button>("VehicleRightButton").IsInteractable());
    EXPECT_EQ(TextOf("FarmTrollyQuantityText"), "0/4");
    EXPECT_EQ(TextOf("FarmTrollySpeedText"), "9.8");
    EXPECT_FLOAT_EQ(CameraCtl().zoomValue, CameraController::kFocusZoom);

    // The arrows walk the tabs and stop at the last one.
    for (int i = 0; i < 6; ++i) TapWidget("VehicleRightButton");
    // Five steps lead from tab 0 to tab 5. The sixth tap lands on the arrow that is disabled by
    // then and must not push the index to 6.
    EXPECT_EQ(Screen().index, 5);
    EXPECT_TRUE(Shown("VehicleTabPanel_5"));
    EXPECT_FALSE(Shown("VehicleTabPanel_4"));
    EXPECT_FALSE(W<Button>("VehicleRightButton").IsInteractable());
    TapWidget("VehicleTab_2");
    EXPECT_TRUE(Shown("VehicleTabPanel_2"));
    EXPECT_TRUE(W<Button>("VehicleLeftButton").IsInteractable());

    TapWidget("VehicleCloseButton");
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_FALSE(Shown("VehicleScreen"));
    // Closing only has to give up the focus zoom. The value the camera goes to instead is left
    // open here.
    EXPECT_NE(CameraCtl().zoomValue, CameraController::kFocusZoom);
}

TEST_F(VehicleScreen, WorldTapsOpenTheirWorkersTabFocusedOnTheWorker) {
    struct Case {
        Machines kind;
        int tab;
    };
    const Case cases[] = {
        {Machines::CottonBundleWorker, 0},           {Machines::FectoryCottonBundleStorageWorker, 1},
        {Machines::ForkLiftBobbineStorageWorker, 2}, {Machines::ForkLiftLoomWorker, 3},
        {Machines::ForkLiftWhiteClothWorker, 4},     {Machines::PackagingWorker, 5}};
    // With this flag still false, a tap on the packaging worker opens tab 5. Once it is set, a tap
    // on the sleeping worker wakes it and opens no screen, so the last case would fail.
    ASSERT_FALSE(Data().isPackagingWorkerStartSleepCountDownFirstTime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Objects().worldButtonManager->ButtonClicked("", c.kind, nullptr);
        EXPECT_EQ(Screen().index, c.tab);
        EXPECT_TRUE(Shown("VehicleTabPanel_" + std::to_string(c.tab)));
        const Vec3 worker = Screen().focusPoints[c.tab]->Position();
        // The camera's range is a point on the ground plane: its x is the world x and its y is the
        // world z.
        EXPECT_FLOAT_EQ(CameraCtl().range.x, worker.x);
        EXPECT_FLOAT_EQ(CameraCtl().range.y, worker.z);
        // Closed before the next case, so that each tap has to open the screen by itself.
        Screen().Hide();
    }
}

TEST_F(VehicleScreen, PriceButtonsAreOfferedExactlyWhenTheMoneyCoversThePrice) {
    struct Case {
        int tab;
        const char* button;
        IdleCurrency price;
        const char* priceText;
    };
    // The second argument of IdleCurrency is a power of ten: (20, 9) is 20 x 10^9, which the label
    // shortens to "20B". Tab 3 comes twice because its upgrade and its hire are priced separately.
    const Case cases[] = {{0, "FarmTrollyPurchaseButton", IdleCurrency(100), "100"},
                          {1, "FectoryTrollyUpgradeButton", IdleCurrency(825), "825"},
                          {2, "BobbineWorkerUpgradeButton", IdleCurrency(160), "160"},
                          {3, "LoomWorkerUpgradeButton", IdleCurrency(131300), "131.3K"},
                          {3, "LoomWorkerHireButton", IdleCurrency(20, 9), "20B"},
                          {4, "WhiteClothWorkerUpgradeButton", IdleCurrency(90000), "90K"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (const bool covered : {false, true}) {
            // Tests both sides of the limit: exactly the price is enough, and a ten-thousandth
            // less is not. For 825 the lower sum is 824.9175.
            SetMoney(covered ? c.price : c.price * IdleCurrency(0.9999));
            // Init runs after the money is set because it is what refills the price buttons for
            // the new balance.
            Screen().Init(c.tab);
            const Button& b = W<Button>(c.button);
            EXPECT_TRUE(b.IsActiveInHierarchy());
            EXPECT_EQ(TextOf(std::string(c.button) + "PriceText"), c.priceText);
            EXPECT_EQ(b.IsInteractable(), covered);
            EXPECT_EQ(b.color == kNotClickable, !covered);
            // The hire is left out because CanUpgrade(3) answers for the upgrade. Just short of
            // the 20B hire, the money still covers the 131.3K upgrade, so the answer would be true
            // while the hire button is off.
            if (c.tab >= 1 && std::string(c.button).find("Hire") == std::string::npos) {
                EXPECT_EQ(Screen().CanUpgrade(c.tab), covered);
            }
        }
    }
    // The balance is still 90000 from the last case, far above the first trolley's 100, so these
    // two tabs refuse because of what they are and not for lack of money.
    EXPECT_FALSE(Screen().CanUpgrade(0));
    EXPECT_FALSE(Screen().CanUpgrade(5));
}

TEST_F(VehicleScreen, FarmTrolliesAreBoughtAtTheirFixedPricesUntilAllFourAreOwned) {
    // 10^30 covers all four trolleys, so only the limit of four can end the buying.
    SetMoney(IdleCurrency(1, 30));
    TapWidget("VehicleButton");
    EXPECT_EQ(TextOf("FarmTrollyPurchaseButtonPriceText"), "100");
    TapWidget("FarmTrollyPurchaseButton");
    EXPECT_EQ(Data().currentFarmTrolly, 1);
    // The stored currency is the price of the next trolley, so right after the first purchase it
    // has already moved from 100 to 1B.
    EXPECT_EQ(Data().farmTrollyCurrency, IdleCurrency(1, 9));
    EXPECT_EQ(TextOf("FarmTrollyPurchaseButtonPriceText"), "1B");
    EXPECT_EQ(TextOf("FarmTrollyQuantityText"), "1/4");
    // The number at the end is the count owned after the purchase, not before it.
    EXPECT_EQ(LastEvent(), "prestige_0:forklift:farm:purchase_more:1");
    for (int i = 0; i < 3; ++i) TapWidget("FarmTrollyPurchaseButton");
    EXPECT_EQ(Data().currentFarmTrolly, 4);
    // The count in the data and the workers in the scene are separate state, and a purchase has to
    // raise both.
    EXPECT_EQ(FindProductionObjects(Game())->farmTrollyHandler->cottonFarmTrolleyWorkers.size(), 4u);
    EXPECT_FALSE(Shown("FarmTrollyPurchaseButton"));
    EXPECT_TRUE(Shown("FarmTrollyMaxHireMarker"));
    EXPECT_EQ(TextOf("FarmTrollyQuantityText"), "4/4");
    EXPECT_FALSE(Screen().CanPurchaseFarmTrolly());
    // The save is delayed so that several purchases share one write. The wait is that delay at 60
    // frames a second, plus one frame to be past its end.
    Frames(static_cast<int>(SaveScheduler::kCoalesceSeconds * 60) + 1);
    EXPECT_TRUE(data.HasKey("gameData")) << "a spending saves soon";
}

TEST_F(VehicleScreen, TheFactoryTrollyCarriesTwoFromItsEighthUpgrade) {
    SetMoney(IdleCurrency(1, 30));
    Screen().Init(1);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        TapWidget("FectoryTrollyUpgradeButton", 14);
        EXPECT_EQ(Data().trollyFactoryUpgradeCount, i);
        // Upgrades 1 to 7 leave the capacity at 1, and the eighth makes it 2. This reads the live
        // worker, while the check after the loop reads the saved value.
        EXPECT_EQ(FactoryTrolly().trollyCapacity, i < 8 ? 1 : 2);
    }
    EXPECT_EQ(Data().trollyCapacityFectory, 2);
    // The shown level starts at 1 with no upgrades, so eight of them give 9.
    EXPECT_EQ(TextOf("FectoryTrollyLevelText"), "Lv.9");
    EXPECT_EQ(TextOf("FectoryTrollyCapacityText"), "2/3");
    EXPECT_EQ(LastEvent(), "prestige_0:forklift:factory:upgrade:8");
    // Multiplies step by step, as eight separate purchases do, instead of using one power, so that
    // the rounding can agree. The result is about 57,550.
    IdleCurrency price(825);
    for (int i = 0; i < 8; ++i) price = price * IdleCurrency(1.7);
    EXPECT_EQ(Data().fectoryTrollyCurrency, price);
}

// The speed level climbs in single precision by its step until it reaches 30; the button then
// gives way to the max marker.
TEST_F(VehicleScreen, EachWorkerReachesItsSpeedMaximumAfterItsCountOfUpgrades) {
    struct Case {
        int tab;
        const char* prefix;
        int upgrades;
    };
    const Case cases[] = {{1, "FectoryTrolly", 99},
                          {2, "BobbineWorker", 200},
                          {3, "LoomWorker", 199},
                          {4, "WhiteClothWorker", 99}};
    // CanUpgrade is false for lack of money too, so the balance has to outlast every price rise,
    // or an empty purse would pass for the speed maximum.
    SetMoney(IdleCurrency(1, 80));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        Screen().Init(c.tab);
        int done = 0;
        // The bound of 300 ends the loop if a worker never reaches its maximum. The count check
        // then fails instead of the test hanging.
        while (Screen().CanUpgrade(c.tab) && done < 300) {
            Upgrade(c.tab);
            ++done;
        }
        EXPECT_EQ(done, c.upgrades);
        EXPECT_FALSE(Shown(std::string(c.prefix) + "UpgradeButton"));
        EXPECT_TRUE(Shown(std::string(c.prefix) + "MaxMarker"));
        Upgrade(c.tab);  // not offered: nothing changes
        EXPECT_EQ(done, c.upgrades);
    }
    // The bobbin and loom levels start at 1, so they end one above their number of upgrades, while
    // the other two count from 0. Read after the refused extra upgrades, these totals also show
    // that none of those went through.
    EXPECT_EQ(Data().bobbinStorageWorkerLevel, 201);
    EXPECT_EQ(Data().loomWorkerLevel, 200);
    EXPECT_EQ(Data().whiteClothWorkerLevel, 99);
    EXPECT_EQ(Data().trollyFactoryUpgradeCount, 99);
}

TEST_F(VehicleScreen, AnUpgradeSpeedsUpTheWorkersPathAndIsSaved) {
    SetMoney(IdleCurrency(1, 12));
    // This reference belongs to the first game and is dead once the host is reset, so the checks
    // after the reboot fetch the worker again.
    WhiteClothWorker& cloth = *Mill().whiteClothWorker;
    ASSERT_FLOAT_EQ(FactoryTrolly().Follower().Speed(), 2.0f);
    // The bobbin worker gets no upgrade and serves as the control: its speed must not move when
    // the others do.
    const float bobbinSpeed = Mill().bobbinStorageWorker->Rig().Follower().Speed();
    Upgrade(1);
    Upgrade(4);
    // The path speed grows in proportion to the speed level: 2.0 at level 10.3 becomes 2.0 x 10.5
    // / 10.3, about 2.039.
    EXPECT_FLOAT_EQ(FactoryTrolly().Follower().Speed(), 10.5f * 2.0f / 10.3f);
    EXPECT_FLOAT_EQ(Mill().bobbinStorageWorker->Rig().Follower().Speed(), bobbinSpeed) << "another worker";
    const float clothSpeed = 10.4f * 2.0f / 10.2f;
    EXPECT_FLOAT_EQ(cloth.Rig().Follower().Speed(), clothSpeed);
    EXPECT_EQ(LastEvent(), "prestige_0:forklift:white_cloth_worker:upgrade:1");
    Frames(static_cast<int>(SaveScheduler::kCoalesceSeconds * 60) + 1);  // the purchases' one save
    ASSERT_TRUE(data.HasKey("gameData"));

    host.reset();  // killed without the quit save: only the purchase's own save remains
    BootScreens();
    EXPECT_FLOAT_EQ(Data().trollyFectoryCottonbudeSpeed, 10.5f);
    EXPECT_FLOAT_EQ(Data().whiteClothWorkerSpeed, 10.4f);
    // Each worker has its own price factor, 1.7 here and 1.2 for the white cloth worker: 825
    // becomes 1402.5 and 90000 becomes 108000.
    EXPECT_EQ(Data().fectoryTrollyCurrency, IdleCurrency(825) * IdleCurrency(1.7));
    EXPECT_EQ(Data().whiteClothWorkerCurrency, IdleCurrency(90000) * IdleCurrency(1.2));
    // The speed on the path has to be set again from the loaded level, otherwise a restart would
    // drop the worker back to 2.0.
    EXPECT_FLOAT_EQ(Mill().whiteClothWorker->Rig().Follower().Speed(), clothSpeed);
    Screen().Init(1);
    EXPECT_EQ(TextOf("FectoryTrollySpeedText"), "10.5");
}

TEST_F(VehicleScreen, LoomWorkersGainCapacityUntilFourAndTheLevelThenStops) {
    SetMoney(IdleCurrency(1, 40));
    Screen().Init(3);
    // Remembers only the latest upgrade that raised the capacity. It stays at 26 if upgrades 27 to
    // 30 add nothing.
    int lastGain = 0;
    for (int i = 1; i <= 30; ++i) {
        const int before = Data().loomWorkerTrollyCapacity;
        Upgrade(3);
        if (Data().loomWorkerTrollyCapacity != before) lastGain = i;
    }
    EXPECT_EQ(lastGain, 26) << "gains on the 8th, 17th and 26th upgrade";
    EXPECT_EQ(Data().loomWorkerTrollyCapacity, 4);
    // The list includes the second worker, who is not hired here. He gets the capacity as well, so
    // a later hire does not start behind.
    for (auto& worker : Mill().loomWorkers) EXPECT_EQ(worker->trollyCurrentCapacity, 4);
    // The shown level starts at 1 and stops with the 26th upgrade, when the capacity is full,
    // hence 27. The level checked last goes on counting and reaches 31 after 30 upgrades.
    EXPECT_EQ(Data().loomWorkerTrollyAddition, IdleCurrency(27));
    EXPECT_EQ(TextOf("LoomWorkerLevelText"), "Lv.27");
    EXPECT_EQ(TextOf("LoomWorkerCapacityText"), "4/4");
    EXPECT_EQ(Data().loomWorkerLevel, 31);
}

TEST_F(VehicleScreen, TheWhiteClothWorkerCarriesOneMoreEveryFifthLevel) {
    SetMoney(IdleCurrency(1, 40));
    Screen().Init(4);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        Upgrade(4);
        // The gains come with the 4th and the 9th upgrade, five apart, with the first one arriving
        // an upgrade early.
        EXPECT_EQ(Mill().whiteClothWorker->trollyCapacity, i < 4 ? 1 : (i < 9 ? 2 : 3));
    }
    EXPECT_EQ(Data().whiteClothWorkerTrollyCapacity, 3);
}

TEST_F(VehicleScreen, TheSecondLoomWorkerIsHiredOnceAndStartsWorking) {
    // The second worker is in the list from the start with an inactive body. Hiring switches him
    // on and creates nothing.
    LoomWorker& second = *Mill().loomWorkers[1];
    ASSERT_FALSE(second.Rig().Body()->IsActive());
    // Exactly the price, so the balance must be zero afterwards and a double charge would show.
    SetMoney(IdleCurrency(20, 9));
    Screen().Init(3);
    TapWidget("LoomWorkerHireButton");
    EXPECT_EQ(Data().loomWorkerCount, 2);
    EXPECT_TRUE(second.Rig().Body()->IsActive());
    EXPECT_EQ(View().income(), IdleCurrency(0));
    EXPECT_EQ(LastEvent(), "prestige_0:forklift:loom_storage_worker:purchase_more:1");
    Frames(static_cast<int>(SaveScheduler::kCoalesceSeconds * 60) + 1);
    EXPECT_TRUE(data.HasKey("gameData"));
    EXPECT_FALSE(Shown("LoomWorkerHireButton"));
    EXPECT_TRUE(Shown("LoomWorkerMaxHireMarker"));
    EXPECT_EQ(TextOf("LoomWorkerCountText"), "2/2");
    // With money to spare again, only the limit of two workers can make the hire refuse.
    SetMoney(IdleCurrency(1, 30));
    EXPECT_FALSE(Screen().CanHireLoomWorker());
}

TEST_F(VehicleScreen, ThePackagingManagerIsOfferedOnceThirtyPackagesArrived) {
    TrollyManager& manager = Manager(ManagerSubType::PackagingTrolly);
    ASSERT_FALSE(manager.managerCommanData.isActive);
    // One below the limit of thirty. The counter is written directly, so Init has to follow for
    // the button and the picture to change.
    Data().packageWorkerTransportedPackage = 29;
    Screen().Init(5);
    EXPECT_FALSE(W<Button>("PackagingManagerButton").IsInteractable());
    EXPECT_EQ(W<Image>("PackagingManagerPicture").sprite, manager.managerCommanData.managerUnavailableSprite);
    // A tap on the disabled button must go nowhere. The same tap opens the panel further down.
    TapWidget("PackagingManagerButton");
    EXPECT_FALSE(FindManagerObjects(Game())->managerUpdateHandler->IsOpen());

    Data().packageWorkerTransportedPackage = 30;
    Screen().Init(5);
    EXPECT_TRUE(W<Button>("PackagingManagerButton").IsInteractable());
    EXPECT_EQ(W<Image>("PackagingManagerPicture").sprite, manager.managerCommanData.managerInActiveSprite);
    TapWidget("PackagingManagerButton");
    ManagerUpdateHandler& panel = *FindManagerObjects(Game())->managerUpdateHandler;
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.trollyManager, &manager);
    // Opening the manager from here counts as an upgrade of the packaging worker, in the saved
    // level and in the analytics event.
    EXPECT_EQ(Data().packagingWorkerLevel, 1);
    EXPECT_EQ(LastEvent(), "prestige_0:forklift:packaging_worker:upgrade:1");
    // The manager panel is drawn and hit over the vehicle screen.
    EXPECT_EQ(Input().WidgetAt(CentreOf("ManagerPanelCloseButton")), &W("ManagerPanelCloseButton"));
}

TEST_F(VehicleScreen, TheFarmTrollyDummyButtonShowsThePopupUntilFortyDeliveries) {
    Screen().Init(0);
    ASSERT_TRUE(Shown("FarmTrollyDummyButton"));
    TapWidget("FarmTrollyDummyButton");
    // The press buys nothing from a price list, yet it is counted and reported like an upgrade
    // before the popup explains the manager.
    EXPECT_EQ(Data().farmTrollyUpgradeCount, 1);
    EXPECT_EQ(LastEvent(), "prestige_0:forklift:farm:upgrade:1");
    ASSERT_TRUE(Shown("FarmTrollyManagerPopup"));
    TapWidget("FarmTrollyManagerPopupOkButton");
    // OK removes the popup from the tree instead of hiding it. Shown would throw for the missing
    // name, so the lookup is made directly.
    EXPECT_EQ(Ui().FindWidget("FarmTrollyManagerPopup"), nullptr);

    // The dummy goes at 40 deliveries and the manager comes at 50, so in between neither button
    // can be used.
    Data().farmTrollyDeliveryTotal = 40;
    Screen().Init(0);
    EXPECT_FALSE(Shown("FarmTrollyDummyButton"));
    EXPECT_FALSE(W<Button>("FarmTrollyManagerButton").IsInteractable()) << "the manager needs 50";
}

TEST_F(VehicleScreen, TutorialStepEightGrantsTheFirstTrollyAndStepNineLocksToItsPurchase) {
    // A reference into the game's progress data: the screen reads it and the recorder moves it on,
    // so the checks below see both.
    int& index = Db().tutorialProgress.tutorialIndex;
    RecordingTutorial tutorial(index);
    // The game keeps a bare pointer to this local object, so it has to be cleared before the test
    // returns, because the fixture's game outlives it.
    Objects().tutorial.tutorial = &tutorial;
    index = VehiclePurchase::kTutorialOpenIndex;
    SetMoney(IdleCurrency(0));

    Screen().Init(0);
    // The grant is exactly the price of the first trolley, so a player with nothing can still do
    // the step.
    EXPECT_EQ(View().income(), IdleCurrency(100));
    EXPECT_EQ(index, 9);
    for (const char* name : {"VehicleCloseButton", "VehicleTab_1", "VehicleLeftButton", "VehicleRightButton",
                             "FarmTrollyDummyButton"})
        EXPECT_FALSE(W<Button>(name).IsInteractable()) << name;

    // The tutorial's next step opens the screen again: no second grant, the purchase is offered.
    Screen().Init(0);
    EXPECT_EQ(View().income(), IdleCurrency(100));
    EXPECT_FALSE(W<Button>("VehicleRightButton").IsInteractable());
    EXPECT_TRUE(W<Button>("FarmTrollyPurchaseButton").IsInteractable());
    SetMoney(IdleCurrency(1, 9));  // the upgrades stay locked however rich
    EXPECT_FALSE(Screen().CanUpgrade(1));
    EXPECT_FALSE(Screen().CanHireLoomWorker());
    // Goes past the button straight to the handler, which has to enforce the tutorial's lock
    // itself even with 1B at hand.
    Screen().OnClickFectoryTrollyUpgrade();
    Frames(14);
    EXPECT_EQ(Data().trollyFactoryUpgradeCount, 0);
    // Back to the granted sum, so that the purchase leaves exactly zero.
    SetMoney(IdleCurrency(100));

    TapWidget("FarmTrollyPurchaseButton");
    EXPECT_EQ(Data().currentFarmTrolly, 1);
    EXPECT_EQ(View().income(), IdleCurrency(0));
    // The purchase moves the step on from 9, closes the screen and lifts the locks on the close
    // button and the tabs. Without that the player would find them dead at the next opening.
    EXPECT_EQ(index, 10);
    EXPECT_EQ(tutorial.completedFarmTrolly, 1);
    EXPECT_EQ(tutorial.handHidden, 1);
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_TRUE(W<Button>("VehicleCloseButton").IsInteractable());
    EXPECT_TRUE(W<Button>("VehicleTab_3").IsInteractable());
    Objects().tutorial.tutorial = nullptr;
}

}  // namespace
}  // namespace lw::test
