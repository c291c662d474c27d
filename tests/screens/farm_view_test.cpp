// The farm screen on the full game scene: the tutorial openings, the buttons' offers, and the four
// purchases through the real buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ScreenFixture.h"
#include "content/FactoryBuilder.h"
#include "content/FarmScreenBuilder.h"
#include "core/ViruradOdiData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "production/CropPlayerManager.h"
#include "production/ProductionObjects.h"
#include "production/SeederManager.h"
#include "screens/ClickOnObject.h"
#include "screens/FarmScreenObjects.h"
#include "screens/FarmView.h"
#include "screens/MachinePurchase.h"

namespace lw::test {
namespace {

// The tutorial as the farm screen sees it: its two flags, and what the screen asked of it.
class FakeTutorial : public IScreenTutorial {
public:
    bool IsCollectorTutorial() const override { return collector; }
    void SetCollectorTutorial(bool on) override { collector = on; }
    bool IsSeedingTutorial() const override { return seeding; }
    void SetSeedingTutorial(bool on) override { seeding = on; }
    // Clears the flag as well as counting, so a later IsSeedingTutorial() reports the step as
    // over. The collector step has no such call: the screen has to lower that flag itself and call
    // NextStep().
    void CompleteSeedingTutorial() override {
        seeding = false;
        ++seedingCompleted;
    }
    void ShowHand(Widget* target) override { hand = target; }
    void HideHand() override { hand = nullptr; }
    void NextStep() override { ++nextSteps; }
    void CheckPendingSteps() override { ++pendingChecks; }

    bool collector = false;
    bool seeding = false;
    // The last widget the hand was asked to point at, compared by address in the tests; null means
    // the hand is hidden. It is borrowed, not owned.
    Widget* hand = nullptr;
    // These are counts rather than flags, so a step that advances twice does not look like one
    // that advances once.
    int nextSteps = 0;
    int seedingCompleted = 0;
    int pendingChecks = 0;
};

// Runs the whole game with the fake tutorial put in its slot. The accessors look their object up
// on every call instead of keeping a reference, so they can still be used after a test has
// restarted the game.
class FarmViewTest : public ::testing::Test, public ScreenFixture {
public:
    // Boot() has to come first: the tutorial slot written next belongs to the game it creates.
    void SetUp() override {
        Boot();
        Objects().tutorial.tutorial = &tutorial;
    }
    // The fake is a member of this class, so it is destroyed before the ScreenFixture base. The
    // game must let go of the pointer here, or it would dangle while the fixture shuts down. The
    // guard covers a test that ends with no game running.
    void TearDown() override {
        if (host && host->Game()) Objects().tutorial.tutorial = nullptr;
    }

    FarmView& Farm() { return *FindFarmScreenObjects(Game())->farmView; }
    Widget& WidgetNamed(const std::string& name) { return Named(name); }
    // Writes the progress index alone. The fake's two flags stay as they are: a test either
    // expects the screen to raise them on opening or sets them by hand.
    void SetTutorialIndex(int index) { Db().tutorialProgress.tutorialIndex = index; }
    CottonCollector& Collector() { return Data().viruradOdiData.farmData.cottonCollector; }
    Seeder& Sower() { return Data().viruradOdiData.farmData.seeder; }
    const std::vector<std::string>& Events() const { return services.analytics.designEvents; }

    FakeTutorial tutorial;
};

// Compared with exact equality below, so it has to match the screen's own grey in all four
// channels.
const Color kGrey{0.6f, 0.6f, 0.62f, 1.0f};

// Below 300 the money is replaced, not topped up: 0, 200 and 299.99 all become 150.01, so the last
// of these goes down. At 300 and above it stays as it was.
TEST_F(FarmViewTest, CollectorTutorialLeavesExactly150_01OnlyWhenMoneyIsBelow300) {
    struct Case {
        int index;
        IdleCurrency money;
        IdleCurrency expected;
    };
    const Case cases[] = {{4, IdleCurrency(1000), IdleCurrency(1000)},
                          {4, IdleCurrency(200), IdleCurrency(150.01)},
                          {5, IdleCurrency(299.99), IdleCurrency(150.01)},
                          {5, IdleCurrency(300), IdleCurrency(300)},
                          {4, IdleCurrency(0), IdleCurrency(150.01)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money.GetDebugText());
        // A fresh fake for every round. The flag and hand left by the previous opening would
        // otherwise satisfy the checks below even if this opening did nothing.
        tutorial = FakeTutorial{};
        SetTutorialIndex(c.index);
        SetMoney(c.money);
        // Index and money must be in place before this tap, because opening the screen is what
        // reads them and settles the amount.
        TapWidget("FarmButton");
        EXPECT_TRUE(Farm().IsOpen());
        EXPECT_EQ(Money(), c.expected);
        EXPECT_TRUE(tutorial.collector);
        EXPECT_EQ(tutorial.hand, &ButtonNamed("CollectorHireButton"));
        EXPECT_TRUE(ButtonNamed("CollectorHireButton").IsInteractable());
        EXPECT_EQ(Farm().ShownSection(), 0);
        // The other controls of the screen, the close button included, are locked during this
        // step, which leaves the hire button as the way forward.
        for (const char* locked : {"CollectorTrainButton", "SeederBar", "FarmLeftButton", "FarmRightButton",
                                   "FarmTab", "FarmWorkerTab", "FarmCloseButton"})
            EXPECT_FALSE(ButtonNamed(locked).IsInteractable()) << locked;
        // Hide() is called directly since the close button is locked here. The frames after it let
        // the screen finish closing before the next round taps FarmButton.
        Farm().Hide();
        Frames(10);
    }
}

// Unlike the collector step, the shortfall is met by adding the full price to what the player has:
// 3 becomes 3 + price, so 3 is left after the hire.
TEST_F(FarmViewTest, SeedingTutorialAddsTheSeederPriceWhenShortAndLeadsToTheHireButton) {
    SetTutorialIndex(15);
    // A copy, so the checks after the hire still use the price that was quoted before it.
    const IdleCurrency price = Sower().hirebasePrice;
    SetMoney(IdleCurrency(3));
    Farm().Init();
    Frames(10);
    EXPECT_EQ(Money(), IdleCurrency(3) + price);
    EXPECT_TRUE(tutorial.seeding);
    EXPECT_EQ(Farm().ShownSection(), 1);
    EXPECT_EQ(tutorial.hand, &ButtonNamed("SeederHireButton"));
    EXPECT_TRUE(ButtonNamed("SeederHireButton").IsInteractable());
    EXPECT_FALSE(ButtonNamed("CollectorHireButton").IsInteractable());
    EXPECT_FALSE(ButtonNamed("FarmCloseButton").IsInteractable());

    // Hiring the sower ends the step and closes the screen; it is paid once.
    const IdleCurrency before = Money();
    TapWidget("SeederHireButton");
    EXPECT_EQ(tutorial.seedingCompleted, 1);
    EXPECT_FALSE(Farm().IsOpen());
    EXPECT_EQ(Sower().purchased, 1);
    EXPECT_EQ(Money(), before - price);

    // Covered money is left as it is.
    SetMoney(IdleCurrency(50000));
    // Opened a second time with the price already covered. The amount is read straight after
    // Init(), with no frame in between, so any top-up has to happen inside that call.
    Farm().Init();
    EXPECT_EQ(Money(), IdleCurrency(50000));
}

TEST_F(FarmViewTest, EachButtonIsOfferedExactlyByItsRuleAndGreyOtherwise) {
    struct Case {
        const char* name;
        double money;
        int collectors;
        int collectorLevel;
        int seeders;
        int index;
        bool collectorStep;
        bool seedingStep;
        // The expected offers. At 99 even the cheapest price, 100, is out of reach; at 150 that
        // one alone is covered. Index 14 blocks hiring a seeder but not training one, and reaching
        // a limit turns off just the button it belongs to.
        bool hireC, trainC, hireS, trainS;
    };
    // Prices are set below: collector hire 100, train 300; seeder hire 1000, train 450.
    const Case cases[] = {
        {"everything covered", 5000, 1, 0, 1, 20, false, false, true, true, true, true},
        {"nothing covered", 99, 1, 0, 1, 20, false, false, false, false, false, false},
        {"only collector hire", 150, 1, 0, 1, 20, false, false, true, false, false, false},
        {"seeders before index 15", 5000, 1, 0, 1, 14, false, false, true, true, false, true},
        {"all collectors hired", 5000, 5, 0, 1, 20, false, false, false, true, true, true},
        {"collectors at max level", 5000, 1, 100, 1, 20, false, false, true, false, true, true},
        {"all seeders hired", 5000, 1, 0, 5, 20, false, false, true, true, false, true},
        {"collector step", 5000, 1, 0, 1, 20, true, false, true, false, true, false},
        {"seeding step", 5000, 1, 0, 1, 20, false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round writes all the counts, prices, flags and money that the rules depend on, so
        // no case inherits a value from the one before it.
        Collector().purchased = c.collectors;
        Collector().currentLevel = c.collectorLevel;
        Collector().basePrice = IdleCurrency(100);
        Collector().updateBasePrice = IdleCurrency(300);
        Sower().purchased = c.seeders;
        Sower().hirebasePrice = IdleCurrency(1000);
        Sower().trainBasePrice = IdleCurrency(450);
        SetTutorialIndex(c.index);
        tutorial.collector = c.collectorStep;
        tutorial.seeding = c.seedingStep;
        SetMoney(IdleCurrency(c.money));
        // Has to follow all the writes above: it brings the buttons in line with the data without
        // going through an opening, and the checks below read the state it leaves.
        Farm().SetFarmView();

        const struct {
            const char* button;
            bool expected;
            bool query;
        } checks[] = {{"CollectorHireButton", c.hireC, Farm().CanHireCollector()},
                      {"CollectorTrainButton", c.trainC, Farm().CanTrainCollector()},
                      {"SeederHireButton", c.hireS, Farm().CanHireSeeder()},
                      {"SeederTrainButton", c.trainS, Farm().CanTrainSeeder()}};
        for (const auto& check : checks) {
            SCOPED_TRACE(check.button);
            Button& b = ButtonNamed(check.button);
            // The rule, the button's state and its colour are checked separately, so a failure
            // shows whether the decision or its display went wrong.
            EXPECT_EQ(check.query, check.expected);
            EXPECT_EQ(b.IsInteractable(), check.expected);
            // Checked both ways: a button that is offered again must also lose the grey that an
            // earlier case gave it.
            EXPECT_EQ(b.color == kGrey, !check.expected);
        }
        // The max markers stand in for the hire buttons once everyone is hired.
        EXPECT_EQ(ButtonNamed("CollectorHireButton").IsActiveSelf(), c.collectors < 5);
        // The limit of 5 is taken from the booted data. This test sets the purchased counts but
        // not the totals, so a change to those totals would break these four checks.
        EXPECT_EQ(WidgetNamed("CollectorHireMaxMarker").IsActiveSelf(), c.collectors >= 5);
        EXPECT_EQ(ButtonNamed("SeederHireButton").IsActiveSelf(), c.seeders < 5);
        EXPECT_EQ(WidgetNamed("SeederHireMaxMarker").IsActiveSelf(), c.seeders >= 5);
    }
}

TEST_F(FarmViewTest, TextsShowCountsIncomesProductivityAndPrices) {
    Collector().purchased = 2;
    Collector().totalCollector = 5;
    Collector().productivity = 22.5f;
    Collector().isPluckingFirstTime = false;
    Collector().cropWorkerIncome = IdleCurrency(7.2);
    Collector().basePrice = IdleCurrency(5000);
    // The sower differs from the collector here: with nobody hired it still shows its income, 12.6
    // per minute, where the collector falls back to 0.
    Sower().purchased = 0;
    Sower().seederIncome = IdleCurrency(12.6);
    Farm().SetFarmView();
    auto text = [this](const char* name) { return Ui().FindDescendantAs<Text>(name)->text; };
    EXPECT_EQ(text("CollectorCountText"), "2/5");
    // The number is formatted through ToString(), so a change of currency format does not break
    // the test, while the "/min" suffix is fixed.
    EXPECT_EQ(text("CollectorIncomeText"), IdleCurrency(7.2).ToString() + "/min");
    EXPECT_EQ(text("CollectorProductivityText"), "22.5s/plant");
    EXPECT_EQ(text("CollectorHirePriceText"), IdleCurrency(5000).ToString());
    EXPECT_EQ(text("SeederCountText"), "0/5");
    EXPECT_EQ(text("SeederIncomeText"), IdleCurrency(12.6).ToString() + "/min");

    // The income of 7.2 and the productivity of 22.5 are still set, so the zero and the dashes
    // below can come from the empty count alone.
    Collector().purchased = 0;
    Farm().SetFarmView();
    EXPECT_EQ(text("CollectorIncomeText"), "0/min");
    EXPECT_EQ(text("CollectorProductivityText"), "--s/plant") << "no collector, no picking time";

    struct Case {
        float seconds;
        const char* text;
    };
    // One decimal is kept even for whole numbers, and a second appears when it is needed: 45 gives
    // "45.0" and 11.25 gives "11.25". Zero is formatted as a number too; the dashes belong to the
    // count of collectors, not to this function.
    for (const Case& c : {Case{45.0f, "45.0"}, Case{22.5f, "22.5"}, Case{11.25f, "11.25"}, Case{2.0f, "2.0"},
                          Case{0.0f, "0.0"}})
        EXPECT_EQ(FarmView::ProductivityText(c.seconds), c.text) << c.seconds;
}

TEST_F(FarmViewTest, ACollectorHirePaysOncePlacesTheWorkerSendsItsEventAndIsSaved) {
    SetTutorialIndex(20);
    const int hired = Collector().purchased;
    const IdleCurrency price = Collector().basePrice;
    const std::size_t placed = FindProductionObjects(Game())->cropPlayerManager->listOfCropPlayer.size();
    // Ten prices leave nine after one hire, so a refused second press cannot be put down to a lack
    // of money.
    SetMoney(price * IdleCurrency(10));
    const IdleCurrency before = Money();
    Farm().Init();
    Frames(10);

    // Two presses inside one pulse are one hire.
    TapWidget("CollectorHireButton", 2);
    // Lands while the first press is still pulsing; the longer wait then lets the pulse run out
    // before the results are read.
    TapWidget("CollectorHireButton", 30);
    EXPECT_EQ(Collector().purchased, hired + 1);
    EXPECT_EQ(Money(), before - price);
    EXPECT_EQ(FindProductionObjects(Game())->cropPlayerManager->listOfCropPlayer.size(), placed + 1);
    ASSERT_FALSE(Events().empty());
    // The event carries the count after the hire: going from 1 to 2 collectors ends it in
    // "hire:2".
    EXPECT_EQ(Events().back(), "prestige_0:collector:hire:" + std::to_string(hired + 1));
    EXPECT_EQ(Ui().FindDescendantAs<Text>("CollectorCountText")->text,
              std::to_string(hired + 1) + "/" + std::to_string(Collector().totalCollector));

    Restart(/*quit=*/false);  // only the screen's own save can keep it
    EXPECT_EQ(Data().viruradOdiData.farmData.cottonCollector.purchased, hired + 1);
}

TEST_F(FarmViewTest, EveryPurchaseChargesItsShownPriceAndStepsItsCounter) {
    struct Case {
        const char* button;
        const char* priceText;
        // Price and counter are functions, not stored values, so they are read at the moment of
        // use, after any change made by the purchases earlier in the table.
        std::function<IdleCurrency(FarmViewTest&)> price;
        std::function<int(FarmViewTest&)> counter;
        const char* event;
    };
    const Case cases[] = {
        {"CollectorHireButton", "CollectorHirePriceText",
         [](FarmViewTest& t) { return t.Collector().basePrice; },
         [](FarmViewTest& t) { return t.Collector().purchased; }, "collector:hire:"},
        {"CollectorTrainButton", "CollectorTrainPriceText",
         [](FarmViewTest& t) { return t.Collector().updateBasePrice; },
         [](FarmViewTest& t) { return t.Collector().currentLevel; }, "collector:train:"},
        {"SeederHireButton", "SeederHirePriceText", [](FarmViewTest& t) { return t.Sower().hirebasePrice; },
         [](FarmViewTest& t) { return t.Sower().purchased; }, "seeder:hire:"},
        {"SeederTrainButton", "SeederTrainPriceText",
         [](FarmViewTest& t) { return t.Sower().trainBasePrice; },
         [](FarmViewTest& t) { return t.Sower().upgradeCount; }, "seeder:train:"},
    };
    SetTutorialIndex(20);
    Farm().Init();
    Frames(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // rfind with position 0 can match only at the start, so this is a prefix test: seeder
        // buttons need section 1 shown and collector buttons section 0 before they can be tapped.
        Farm().OnClickWorkerBar(std::string(c.button).rfind("Seeder", 0) == 0 ? 1 : 0);
        Frames(10);
        const IdleCurrency price = c.price(*this);
        // With a price of 100 the money is 300 before the tap and must be 200 after it, which
        // catches both a free purchase and a double charge. The refresh that follows updates the
        // price text and the button for the new amount.
        SetMoney(price * IdleCurrency(3));
        Farm().SetFarmView();
        const int count = c.counter(*this);
        EXPECT_EQ(Ui().FindDescendantAs<Text>(c.priceText)->text, price.ToString());
        TapWidget(c.button);
        EXPECT_EQ(c.counter(*this), count + 1);
        EXPECT_EQ(Money(), price * IdleCurrency(2));
        EXPECT_EQ(Events().back(), std::string("prestige_0:") + c.event + std::to_string(count + 1));
    }
}

TEST_F(FarmViewTest, TheThirdCollectorAtIndex5EndsTheCollectorStep) {
    SetTutorialIndex(5);
    Collector().purchased = 1;
    Collector().basePrice = IdleCurrency(100);
    // Must be at least 300: a smaller amount would be replaced by 150.01 on opening, and at a
    // price of 100 that pays for one hire, not the two needed here.
    SetMoney(IdleCurrency(1000));
    Farm().Init();
    Frames(10);
    // If the step never began, the final check that the flag is down would pass without proving
    // anything, so the test stops here.
    ASSERT_TRUE(tutorial.collector);

    TapWidget("CollectorHireButton");
    EXPECT_EQ(Collector().purchased, 2);
    EXPECT_EQ(tutorial.nextSteps, 0);
    EXPECT_TRUE(tutorial.collector);

    // The count goes from 1 to 2 with the step still running, then from 2 to 3, which advances the
    // tutorial once, lowers the flag and hides the hand.
    TapWidget("CollectorHireButton");
    EXPECT_EQ(Collector().purchased, 3);
    EXPECT_EQ(tutorial.nextSteps, 1);
    EXPECT_FALSE(tutorial.collector);
    EXPECT_EQ(tutorial.hand, nullptr);
}

TEST_F(FarmViewTest, OpensScaledUpClosesScaledDownAndSwapsSectionsAndTabs) {
    SetTutorialIndex(20);
    // No frames are run after this tap, so the first state is visible: the screen already counts
    // as open while its card is still at scale 0.
    TapWidget("FarmButton", 0);
    Widget& card = WidgetNamed("FarmPanelCard");
    EXPECT_TRUE(Farm().IsOpen());
    EXPECT_FLOAT_EQ(card.localScale.x, 0.0f);
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(card.localScale.x, 1.0f);
    EXPECT_TRUE(ButtonNamed("FarmCloseButton").IsInteractable());

    TapWidget("FarmRightButton");
    EXPECT_EQ(Farm().ShownSection(), 1);
    EXPECT_TRUE(WidgetNamed("SeederSection").IsActiveSelf());
    EXPECT_FALSE(WidgetNamed("CollectorSection").IsActiveSelf());
    // Tapping a section's bar selects that section directly, here undoing the move made by the
    // right arrow.
    TapWidget("CollectorBar");
    EXPECT_EQ(Farm().ShownSection(), 0);
    TapWidget("FarmTab");
    EXPECT_TRUE(WidgetNamed("FarmFarmContent").IsActiveSelf());
    EXPECT_FALSE(WidgetNamed("FarmWorkerContent").IsActiveSelf());
    TapWidget("FarmWorkerTab");
    EXPECT_TRUE(WidgetNamed("FarmWorkerContent").IsActiveSelf());

    TapWidget("FarmCloseButton", 3);
    EXPECT_TRUE(Farm().IsOpen());  // still scaling down
    Seconds(0.12f);
    EXPECT_FALSE(Farm().IsOpen());
    // One call for the whole visit: switching sections and tabs adds none.
    EXPECT_EQ(tutorial.pendingChecks, 1);
}

}  // namespace
}  // namespace lw::test

namespace lw::test {
namespace {

TEST_F(FarmViewTest, ATapOnTheFarmOpensTheScreen) {
    ClickOnObject* farm = nullptr;
    // `farm` borrows the pointer while the list keeps ownership. It stays null when no target
    // stands for the farm, and the test is then skipped, not failed.
    for (const auto& target : Objects().tapTargets)
        if (target->machines == Machines::Farm) farm = target.get();
    if (!farm) GTEST_SKIP() << "the farm's tap target is not built yet (BuildWorldTaps registers it)";
    SetTutorialIndex(20);
    farm->OnPointerUp(nullptr);
    Frames(10);
    EXPECT_TRUE(Farm().IsOpen());
    EXPECT_TRUE(ButtonNamed("FarmCloseButton").IsInteractable());
}

// Both panels of the farm-screen builder, open on a 720x1280 portrait screen: every shown button of
// the card is finger-sized, inside the screen, and apart from the others; texts are readable.
TEST_F(FarmViewTest, OpenPanelsHaveFingerSizedButtonsOnScreenAndApart) {
    constexpr float kTolerance = 0.5f;
    Ui().SetScreenSize({720.0f, 1280.0f});
    SetTutorialIndex(20);
    // ASSERT_GE inside this lambda leaves the lambda, not the test, so a panel with too few
    // buttons does not stop the later panels from being checked.
    auto check = [&](const char* cardName) {
        SCOPED_TRACE(cardName);
        Frames(10);
        // Brings the rectangles up to date before any of them is measured.
        Ui().Layout();
        Widget& card = WidgetNamed(cardName);
        std::vector<Button*> shown;
        for (Button* b : card.DescendantsOfType<Button>())
            if (b->IsActiveInHierarchy()) shown.push_back(b);
        // Without a minimum, a card showing no buttons would pass every loop below.
        ASSERT_GE(shown.size(), 4u);
        for (Button* b : shown) {
            const Rect r = b->ScreenRect();
            EXPECT_GE(std::min(r.width, r.height), 88.0f - kTolerance) << b->Name();
            EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= 720.0f && r.y + r.height <= 1280.0f)
                << b->Name();
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Rect a = shown[i]->ScreenRect();
                const Rect b = shown[j]->ScreenRect();
                // Both axes must overlap by more than the tolerance. With a's right edge at 100, a
                // neighbour starting at 99.5 is accepted and one starting at 99 counts as
                // overlapping if they also share height.
                const bool overlap = a.x + a.width > b.x + kTolerance && b.x + b.width > a.x + kTolerance &&
                                     a.y + a.height > b.y + kTolerance && b.y + b.height > a.y + kTolerance;
                EXPECT_FALSE(overlap) << shown[i]->Name() << " overlaps " << shown[j]->Name();
            }
        for (Text* t : card.DescendantsOfType<Text>()) {
            if (t->IsActiveInHierarchy()) {
                EXPECT_GE(t->fontSize, 28.0f) << t->Name();
            }
        }
    };
    Farm().Init();
    check("FarmPanelCard");
    // The same card is checked again because the seeder section's buttons were hidden, and so
    // skipped, in the first pass.
    Farm().OnClickLeftRight(1);
    check("FarmPanelCard");
    // The farm screen is closed before the machine panel opens, so the two are not open together
    // while the second card is measured.
    Farm().Hide();
    FindFarmScreenObjects(Game())->machinePurchase->Init(Machines::Loom);
    check("ShopPanelCard");
}

}  // namespace
}  // namespace lw::test
