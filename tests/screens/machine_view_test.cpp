// The machine screen on the full game scene: held upgrade buttons, button states from the money,
// the arrows over each kind's machines, and building a loom from the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/EconomyBuilder.h"
#include "content/MillBuilder.h"
#include "core/MachineDataTest.h"
#include "economy/EconomyObjects.h"
#include "economy/MachineUpgrade.h"
#include "economy/UpgradeRecordSet.h"
#include "platform/ui/Text.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/ClickOnObject.h"
#include "screens/MachineView.h"
#include "screens/PanZoom.h"
#include "screens/ScreenFixture.h"
#include "screens/WorldButtonManager.h"

namespace lw::test {
namespace {

// A new fixture object is made for each test and SetUp boots the scene again, so a test may write
// straight into machine records and balances. The helpers below mix two ways in: real input
// through the router, and direct writes to the game's data.
class MachineScreen : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override { BootScreens(); }

    WorldButtonManager& World() { return *Objects().worldButtonManager; }
    MachineView& View() { return *World().machineView; }
    // Dereferences the lookup unchecked, so the id must be one the game data holds. The reference
    // is to the live record, so writing to it changes the game and reading it later shows what the
    // screen did.
    MachineDataTest& Record(const std::string& id) { return *Data().FindMachine(id); }
    // A tap on the machine in the world as the player makes it (by code), then the slide-in.
    void Select(const std::string& id, Machines kind) {
        // The tap also needs the upgrade record that belongs to the machine, looked up by the same
        // id. The wait lets the slide-in finish, because tests press at a button's centre and that
        // moves while the panel does.
        World().ButtonClicked(id, kind, FindEconomyObjects(Game())->upgradeRecords->ForMachine(id));
        Seconds(0.6f);
    }
    // Building is recorded twice, in the machine's own record and in a separate flag per loom, and
    // both have to agree. Only the flags of looms 1 and 2 are written, so count should be 0 to 2;
    // BuildLooms(1) also clears the flag of loom 2.
    void BuildLooms(int count) {
        for (int i = 1; i <= count; ++i) Record("loom_" + std::to_string(i)).isUnLock = true;
        Data().loomMachineUnlock_1 = count >= 1;
        Data().loomMachineUnlock_2 = count >= 2;
    }
    // Holds the button down through the input router for `seconds`, then lifts the finger.
    void Hold(const std::string& button, float seconds) {
        // Taken once before the press, so the finger lifts at the point where it went down even if
        // the button is scaled or moved meanwhile.
        const Vec2 at = CentreOf(button);
        Input().PointerDown(0, at);
        Seconds(seconds);
        Input().PointerUp(0, at);
    }
};

// The level starts at 1 and the hold makes six purchases, hence 7. Holding for 1.05 s instead of
// exactly 1.0 s keeps the last repeat clear of rounding in the frame times.
TEST_F(MachineScreen, HoldingTheIncomeButtonRepeatsAtOnceAndEveryFifthOfASecond) {
    MachineDataTest& bobbin = Record("bobbin_1");
    SetMoney(IdleCurrency(1, 6));
    Select("bobbin_1", Machines::Boobin);
    ASSERT_TRUE(View().IsOpen());
    Hold("MachineIncomeButton", 1.05f);  // at once, then at 0.2, 0.4, 0.6, 0.8 and 1.0 s
    EXPECT_EQ(bobbin.incomeCurrentlevel, 7);
    EXPECT_FALSE(View().IsIncomeRepeating()) << "the release stops it";
    // Another second without a finger on the button: five more repeats would fit in it, so an
    // unchanged level proves that the repeat has ended.
    Seconds(1.0f);
    EXPECT_EQ(bobbin.incomeCurrentlevel, 7);
    EXPECT_EQ(Ui().FindDescendantAs<Text>("MachineIncomeLevelText")->text, "Lv.7");
}

// Runs the balance dry in the middle of a hold. The repeat has to end by itself, with the finger
// still down, and the button has to turn grey in the same moment.
TEST_F(MachineScreen, AHeldIncomeButtonStopsAtOnceWhenThePriceIsNoLongerCovered) {
    MachineDataTest& bobbin = Record("bobbin_1");
    // The price p, then p x f and p x f^2 (f the bobbin machines' price factor): money for three
    // upgrades and half of the fourth.
    const double p = bobbin.machineUpgradeValue.RealValue();
    const double f = MachineUpgrade::kBobbinPriceFactor;
    // With p = 3.1 and f = 1.0455 three levels cost about 9.73 and the fourth 3.54. The balance is
    // then about 11.50, which buys levels 2, 3 and 4 and leaves 1.77, half of the next price.
    const double threePrices = p * (1.0 + f + f * f);
    SetMoney(IdleCurrency(threePrices + 0.5 * p * f * f * f));
    Select("bobbin_1", Machines::Boobin);
    const Vec2 at = CentreOf("MachineIncomeButton");
    Input().PointerDown(0, at);
    // Long enough for six purchases, so stopping at level 4 comes from the money and not from the
    // time.
    Seconds(1.05f);
    EXPECT_EQ(bobbin.incomeCurrentlevel, 4);
    EXPECT_FALSE(View().IsIncomeRepeating());
    EXPECT_FALSE(ButtonNamed("MachineIncomeButton").IsInteractable());
    EXPECT_EQ(ButtonNamed("MachineIncomeButton").color, View().notEnoughMoneyColor);
    EXPECT_NEAR(Money().RealValue(), 0.5 * p * f * f * f, 1e-9);
    // Money arriving while the finger is still down does not restart the held repeat.
    Game().gameplayView->AddIncome(IdleCurrency(100, 0));
    // Time for two more repeats at 0.2 s each, with the price now covered again. The level must
    // stay at 4 until a new press.
    Seconds(0.5f);
    Input().PointerUp(0, at);
    EXPECT_EQ(bobbin.incomeCurrentlevel, 4);
}

// Whether the next optimisation is an evolution depends on the kind as well as the level: 75 is
// one for a loom but not for a bobbin machine, which has 25 and 50.
TEST_F(MachineScreen, TheOptimiseButtonTakesTheEvolveColourAtTheKindsLevels) {
    // Loom 1 has to be built first, since an unbuilt loom shows its build block in place of the
    // optimise block.
    BuildLooms(1);
    const struct {
        const char* id;
        Machines kind;
        int level;
        bool evolve;
    } cases[] = {
        {"bobbin_1", Machines::Boobin, 25, true},  {"bobbin_1", Machines::Boobin, 50, true},
        {"bobbin_1", Machines::Boobin, 30, false}, {"bobbin_1", Machines::Boobin, 75, false},
        {"loom_1", Machines::Loom, 25, true},      {"loom_1", Machines::Loom, 50, true},
        {"loom_1", Machines::Loom, 75, true},      {"loom_1", Machines::Loom, 30, false},
    };
    // Ample money keeps the not-enough-money colour out of the comparison, which leaves the evolve
    // and normal colours.
    SetMoney(IdleCurrency(1, 12));
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.id) + " at " + std::to_string(k.level));
        MachineDataTest& m = Record(k.id);
        m.levelOptimizationLimit = 100;  // level 75 stays below the limit here
        m.levelNumberOptimize = IdleCurrency(k.level, 0);
        // The level was written into the record behind the screen's back, so the machine is
        // selected again to make the button take it up.
        Select(k.id, k.kind);
        const Button& button = ButtonNamed("MachineOptimizeButton");
        EXPECT_TRUE(button.IsInteractable());
        EXPECT_EQ(button.color, k.evolve ? View().evolveColor : View().normalColor);
    }
}

// Covers both sides of the limit for both kinds. Button and marker are never shown together: at
// the limit the marker stands in, one level below it the button does.
TEST_F(MachineScreen, TheMaximumOptimisationMarkerReplacesTheButtonAtTheLimit) {
    BuildLooms(1);
    SetMoney(IdleCurrency(1, 12));
    for (const char* id : {"bobbin_1", "loom_1"}) {
        SCOPED_TRACE(id);
        MachineDataTest& m = Record(id);
        const Machines kind = m.machineType;
        m.levelNumberOptimize = IdleCurrency(m.levelOptimizationLimit, 0);
        Select(id, kind);
        EXPECT_FALSE(ButtonNamed("MachineOptimizeButton").IsActiveSelf());
        EXPECT_TRUE(Ui().FindDescendant("MachineMaxOptimizeMarker")->IsActiveSelf());
        EXPECT_FALSE(View().CanOptimize());

        // One step below the limit the button is back, and its last step reaches the limit.
        m.levelNumberOptimize = IdleCurrency(m.levelOptimizationLimit - 1, 0);
        Select(id, kind);
        EXPECT_TRUE(ButtonNamed("MachineOptimizeButton").IsActiveSelf());
        EXPECT_FALSE(Ui().FindDescendant("MachineMaxOptimizeMarker")->IsActiveSelf());
        ASSERT_TRUE(View().CanOptimize());
        // Called directly, with no new selection afterwards, so the swap from button to marker
        // below must come from the purchase itself.
        View().OptimizeOnce();
        EXPECT_EQ(MachineUpgrade::WholeLevel(m.levelNumberOptimize), m.levelOptimizationLimit);
        EXPECT_FALSE(ButtonNamed("MachineOptimizeButton").IsActiveSelf());
        EXPECT_TRUE(Ui().FindDescendant("MachineMaxOptimizeMarker")->IsActiveSelf());
    }
}

// Pins down a difference between two checks. Selecting a machine accepts a balance equal to the
// price, while the refresh after a money change does not, so the same balance gives an enabled
// button first and a disabled one next.
TEST_F(MachineScreen, MoneyEqualToThePriceIsCoveredOnSelectionButNotOnARefresh) {
    const IdleCurrency price = Record("bobbin_1").machineUpgradeValue;
    SetMoney(price);
    Select("bobbin_1", Machines::Boobin);
    EXPECT_TRUE(ButtonNamed("MachineIncomeButton").IsInteractable());
    EXPECT_TRUE(View().CanUpgradeIncome());
    Game().gameplayView->AddIncome(IdleCurrency(0, 0));  // a money change that leaves it as it was
    EXPECT_FALSE(ButtonNamed("MachineIncomeButton").IsInteractable());
    EXPECT_FALSE(View().CanUpgradeIncome());
    // The balance is still exactly the price, so the button changed because of the check used and
    // not because money was spent.
    EXPECT_EQ(Money(), price);
}

// mainIndex picks the kind (0 bobbin, 1 loom) and subIndex the machine within it, counted from 0.
// With no loom built the arrows still reach loom 2, and end there.
TEST_F(MachineScreen, TheArrowsStopAtTheLastMachineOfTheKind) {
    SetMoney(IdleCurrency(1000, 0));  // loom 1 affordable: the loom entry of the top bar is unlocked
    Select("bobbin_1", Machines::Boobin);
    EXPECT_FALSE(ButtonNamed("MachineLeftButton").IsInteractable());
    EXPECT_FALSE(ButtonNamed("MachineRightButton").IsInteractable()) << "one bobbin machine is offered";

    TapWidget("MachineTopBar_1");
    EXPECT_EQ(View().mainIndex, 1);
    EXPECT_EQ(World().currentCleaningMachine->machineId, "loom_1");
    EXPECT_TRUE(Ui().FindDescendant("MachineTopBar_1_Highlight")->IsActiveSelf());
    EXPECT_FALSE(Ui().FindDescendant("MachineTopBar_0_Highlight")->IsActiveSelf());
    EXPECT_TRUE(ButtonNamed("MachineRightButton").IsInteractable());

    TapWidget("MachineRightButton");
    EXPECT_EQ(World().currentCleaningMachine->machineId, "loom_2");
    EXPECT_FALSE(ButtonNamed("MachineRightButton").IsInteractable());
    EXPECT_TRUE(ButtonNamed("MachineLeftButton").IsInteractable());
    // Calls the step directly, because the disabled arrow would not pass a tap on. The index has
    // to stay at 1 and not run past the end of the list.
    View().LeftRightMachine(1);  // one further step keeps the last machine
    EXPECT_EQ(View().subIndex, 1);
    EXPECT_EQ(World().currentCleaningMachine->machineId, "loom_2");
    EXPECT_FALSE(ButtonNamed("MachineRightButton").IsInteractable());
}

TEST_F(MachineScreen, AnUnbuiltLoomShowsItsBuildBlockAndIsBuiltFromIt) {
    // One hundredth below the price of 1000, so the block is shown but its button must refuse.
    SetMoney(IdleCurrency(999.99));
    Select("loom_1", Machines::Loom);
    EXPECT_TRUE(Ui().FindDescendant("MachineBuildBlock")->IsActiveSelf());
    EXPECT_FALSE(Ui().FindDescendant("MachineIncomeBlock")->IsActiveSelf());
    EXPECT_FALSE(Ui().FindDescendant("MachineOptimizeBlock")->IsActiveSelf());
    EXPECT_EQ(Ui().FindDescendantAs<Text>("MachineUnlockPriceText")->text,
              IdleCurrency(1000, 0).ToStringInCurrency());
    EXPECT_EQ(Ui().FindDescendantAs<Text>("MachineBuildTitleText")->text, "LOOM 1 MACHINE");
    EXPECT_FALSE(ButtonNamed("MachineBuildButton").IsInteractable());
    EXPECT_EQ(ButtonNamed("MachineBuildButton").color, View().notEnoughMoneyColor);
    // A tap on the disabled button has to leave the loom unbuilt.
    TapWidget("MachineBuildButton");
    EXPECT_FALSE(Record("loom_1").isUnLock);

    SetMoney(IdleCurrency(1000, 0));
    // Selected again so that the button is judged against the new balance. Exactly 1000 is enough
    // here, as equality counts on selection.
    Select("loom_1", Machines::Loom);
    ASSERT_TRUE(ButtonNamed("MachineBuildButton").IsInteractable());
    TapWidget("MachineBuildButton");
    // One purchase has to reach three places: the machine's record, the flag for loom 1 and the
    // loom object in the scene, where looms[0] is loom 1.
    EXPECT_TRUE(Record("loom_1").isUnLock);
    EXPECT_TRUE(Data().loomMachineUnlock_1);
    EXPECT_TRUE(FindMillObjects(Game())->looms[0]->isUnlock);
    // The whole price is taken, exactly once: 1000 - 1000 leaves nothing.
    EXPECT_EQ(Money(), IdleCurrency(0, 0));
    EXPECT_FALSE(Ui().FindDescendant("MachineBuildBlock")->IsActiveSelf());
    EXPECT_TRUE(Ui().FindDescendant("MachineIncomeBlock")->IsActiveSelf());
    EXPECT_EQ(Ui().FindDescendantAs<Text>("MachineIncomeTitleText")->text, "Upgrade Loom");
}

// The list the arrows walk has to grow when a loom is built while the screen is open. Otherwise
// loom 3 would exist but the right arrow would still end at loom 2.
TEST_F(MachineScreen, BuildingLoom3WhileLoom2IsShownLetsTheArrowsReachIt) {
    BuildLooms(2);
    SetMoney(IdleCurrency(1, 12));
    // Opens the looms by their kind index, starting at loom 1; the single step below then leads to
    // loom 2.
    View().OnClickMachineButton(1);
    Frames(10);
    View().LeftRightMachine(1);
    ASSERT_EQ(World().currentCleaningMachine->machineId, "loom_2");
    EXPECT_FALSE(ButtonNamed("MachineRightButton").IsInteractable());

    // Loom 3 is tapped in the world (its base plate) and built from the screen.
    ClickOnObject* loom3 = nullptr;
    for (const auto& t : Objects().tapTargets)
        if (t->stringId == "loom_3") loom3 = t.get();
    ASSERT_NE(loom3, nullptr);
    // Goes through the tap target itself and not through Select, so the path from the world object
    // to the screen is covered too.
    loom3->OnPointerUp(nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(View().CanBuild());
    View().OnBuildButtonClick();
    EXPECT_TRUE(Data().loomMachineUnlock_3);
    // Index 1 is the loom list. It now holds three entries, so loom 3 sits at index 2 and loom 2
    // is no longer the last.
    EXPECT_EQ(View().machineListsData[1].size(), 3u);

    // Building left loom 3 selected, so one step back gives loom 2, whose right arrow must now be
    // enabled.
    View().LeftRightMachine(-1);
    EXPECT_EQ(World().currentCleaningMachine->machineId, "loom_2");
    EXPECT_TRUE(ButtonNamed("MachineRightButton").IsInteractable());
    TapWidget("MachineRightButton");
    EXPECT_EQ(World().currentCleaningMachine->machineId, "loom_3");
    EXPECT_FALSE(ButtonNamed("MachineRightButton").IsInteractable());
}

TEST_F(MachineScreen, TheManagerPictureOpensTheManagerPanelOverTheScreen) {
    Select("bobbin_1", Machines::Boobin);
    ASSERT_NE(View().machineWorkerManager, nullptr) << "the first bobbin machine has a manager";
    ASSERT_TRUE(ButtonNamed("MachineManagerButton").IsInteractable());
    TapWidget("MachineManagerButton");
    ASSERT_TRUE(Ui().FindDescendant("ManagerPanel")->IsActiveInHierarchy());
    // A hit test at the close button's centre returns the topmost widget there. If the machine
    // screen lay above the panel, one of its widgets would come back instead.
    EXPECT_EQ(Input().WidgetAt(CentreOf("ManagerPanelCloseButton")),
              Ui().FindDescendant("ManagerPanelCloseButton"));
    EXPECT_TRUE(View().IsOpen()) << "the machine screen stays under it";
}

// Two ways of closing must end in the same state, and the camera's pan and zoom has to be switched
// off while the screen is open and on again afterwards.
TEST_F(MachineScreen, TheCloseButtonAndTheBackKeySlideTheScreenAway) {
    Select("bobbin_1", Machines::Boobin);
    Widget* panel = Ui().FindDescendant("MachinePanel");
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, MachineView::kShownY);
    EXPECT_FALSE(Objects().panZoom->IsEnabled()) << "the camera does not pan under the screen";
    TapWidget("MachineCloseButton", 60);
    EXPECT_FALSE(View().IsScreenActive());
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, MachineView::kHiddenY);
    EXPECT_TRUE(Objects().panZoom->IsEnabled());

    Select("bobbin_1", Machines::Boobin);
    // True means the screen used the key, so it is not left for anything else to act on.
    EXPECT_TRUE(Input().BackKey());
    Seconds(1.0f);
    EXPECT_FALSE(View().IsScreenActive());
}

}  // namespace
}  // namespace lw::test

namespace lw::test {
namespace {

// ×1, ×10 and max on both upgrade buttons: the button shows the total of that many levels (each
// level's price as the one-level rule steps it), a press charges exactly that and buys them all;
// ×10 that the money does not cover is offered as not affordable.
TEST_F(MachineScreen, ABulkPurchaseChargesTheTotalShownAndBuysThatManyLevels) {
    // The expected total is worked out here from the first price and the factor, apart from the
    // game's own sum, then compared with the label, the levels gained and the money charged.
    struct Case {
        const char* choice;
        bool optimise;
        double money;
        int levels;  // bought by one press
    };
    // Bobbin 1 from the defaults, the cases in turn: income prices 3.1 x 1.0455^k (100 covers 14
    // levels from level 12), optimisation prices 575 x 1.15^k (10000 covers 3 from level 11).
    const Case cases[] = {
        {"MachineBulk1", false, 1000, 1},   {"MachineBulk10", false, 1000, 10},
        {"MachineBulkMax", false, 100, 14}, {"MachineBulk10", true, 20000, 10},
        {"MachineBulkMax", true, 10000, 3}, {"MachineBulk10", false, 5, 0},
    };
    // One record serves the whole table, so the order of cases matters. Income goes from level 1
    // to 2, 12 and 26, optimisation from 1 to 11 and 14, and the last case meets the income price
    // of level 26, about 9.43, with a balance of 5.
    MachineDataTest& bobbin = Record("bobbin_1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + (c.optimise ? " optimise" : " income"));
        SetMoney(IdleCurrency(c.money));
        Select("bobbin_1", Machines::Boobin);
        TapWidget(c.choice);
        // Read before the purchase, because buying moves the stored price on to the next level.
        const IdleCurrency first = c.optimise ? bobbin.evolveUpgradeValue : bobbin.machineUpgradeValue;
        const double factor = c.optimise ? 1.15 : MachineUpgrade::kBobbinPriceFactor;
        // A refused ×10 buys nothing yet still shows the price of ten levels, so the label is
        // checked against ten and not against zero.
        const int wanted = c.levels == 0 ? 10 : c.levels;
        double total = 0.0;
        // For the max case at income level 12 the first price is about 5.06. Fourteen levels then
        // sum to about 96.1 and a fifteenth would bring it to 105.5, over the 100 available.
        for (int k = 0; k < wanted; ++k) total += first.RealValue() * std::pow(factor, k);
        const std::string button = c.optimise ? "MachineOptimizeButton" : "MachineIncomeButton";
        const std::string cost = c.optimise ? "MachineOptimizeButtonCost" : "MachineIncomeButtonCost";
        EXPECT_EQ(Ui().FindDescendantAs<Text>(cost)->text, IdleCurrency(total).ToStringInCurrency());
        const int before =
            c.optimise ? MachineUpgrade::WholeLevel(bobbin.levelNumberOptimize) : bobbin.incomeCurrentlevel;
        EXPECT_EQ(ButtonNamed(button).IsInteractable(), c.levels > 0);
        TapWidget(button);
        const int after =
            c.optimise ? MachineUpgrade::WholeLevel(bobbin.levelNumberOptimize) : bobbin.incomeCurrentlevel;
        EXPECT_EQ(after - before, c.levels);
        // The tolerance grows with the balance, since the sum is in floating point. A refused
        // press must leave the money as it was.
        EXPECT_NEAR(Money().RealValue(), c.levels > 0 ? c.money - total : c.money, 1e-6 * c.money);
        // Closed and given time to slide away, so the next case starts from a newly opened screen.
        View().OnClose();
        Seconds(0.8f);
    }
}

}  // namespace
}  // namespace lw::test
