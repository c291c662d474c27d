// Time travel on the full game scene: the screen's texts at the works' income per second, the
// free offer and its UTC wait, the gem purchases, the video offer, the result pop-up's fill and
// reveal, the credit on OK, and closing by the button and the back key.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/TimeTravelBuilder.h"
#include "core/FactoryIncome.h"
#include "core/PrefKeys.h"
#include "economy/FreeTimeTravelClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/PopupView.h"
#include "screens/ScreenFixture.h"
#include "screens/TimeTravelScreens.h"
#include "screens/TimeTravelView.h"
#include "screens/TimeTraveledView.h"
#include "support/WidgetProbe.h"

namespace lw::test {
namespace {

// Runs the time travel screens at a known income, so a credit can be written as seconds times 6.
// Two views follow each other: timeTravelScript is null once the offers close, and
// timeTravelledScript is set while the result is up, which is how the tests tell where they are.
class TimeTravel : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        // Bobbin 1 alone, at 360 a minute: 6 a second.
        for (auto& m : Data().machineDataTests) m.isUnLock = m.machineId == "bobbin_1";
        Data().FindMachine("bobbin_1")->income = IdleCurrency(360);
    }

    TimeTravelScreens& Screens() { return *FindTimeTravelScreens(Game()); }
    std::string TextOf(const std::string& name) { return Named<Text>(name).text; }
    bool Shown(const std::string& name) { return test::Shown(Game(), name); }
    void Open() {
        TapWidget("TimeTravelButton");
        ASSERT_NE(Screens().timeTravelScript, nullptr);
    }
    void SetGems(int gems) {
        // AddGem adds to the balance, so the present gems are taken away first: from 14,
        // SetGems(15) passes through 0 to reach 15.
        View().AddGem(-View().gem());
        View().AddGem(IdleCurrency(gems));
    }
    // Waits for the result, presses OK and lets the pop-up go.
    void Confirm() {
        // The result and its OK button come two seconds after the pop-up starts, and 2.1 seconds
        // pass that point. The 0.6 seconds after OK let the pop-up close before a test reads the
        // money.
        Seconds(2.1f);
        ASSERT_TRUE(Shown("TimeTravelOkButton"));
        TapWidget("TimeTravelOkButton");
        Seconds(0.6f);
    }
};

TEST_F(TimeTravel, TheScreenShowsEveryOfferAtTheWorksIncomePerSecond) {
    // Guards the amounts in the table: at 6 a second, 200 seconds give 1,200, shown as 1.2K, and
    // 12,000 seconds give 72,000, shown as 72K.
    ASSERT_EQ(FactoryIncomePerSecond(Data()), IdleCurrency(6));
    Open();
    EXPECT_TRUE(Shown("TimeTravelFreeButton")) << "the first start offers the free travel";
    // The video button is hidden while the free one holds its place, but its texts are filled in
    // already, so the rows below check both.
    EXPECT_FALSE(Shown("TimeTravelVideoButton"));
    const struct {
        const char* button;
        const char* seconds;
        const char* amount;
        const char* price;
    } rows[] = {
        {"TimeTravelFreeButton", "+200 SECS", "Get 1.2K", "FREE"},
        {"TimeTravelVideoButton", "+200 SECS", "Get 1.2K", "Video"},
        {"TimeTravelOption0", "+1000 SECS", "Get 6K", "15"},
        {"TimeTravelOption1", "+5000 SECS", "Get 30K", "50"},
        {"TimeTravelOption2", "+12k SECS", "Get 72K", "80"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        EXPECT_EQ(TextOf(std::string(r.button) + "SecondsText"), r.seconds);
        EXPECT_EQ(TextOf(std::string(r.button) + "AmountText"), r.amount);
        EXPECT_EQ(TextOf(std::string(r.button) + "PriceText"), r.price);
    }
    EXPECT_EQ(TextOf("TimeTravelRateText"), "Your works earn 6 a second");
}

TEST_F(TimeTravel, TheFreeTravelCreditsRateTimesSecondsOnOkAndThenWaitsForTheVideo) {
    const IdleCurrency before = Money();
    Open();
    TapWidget("TimeTravelFreeButton", 1);
    Seconds(0.3f);  // the button's effect
    EXPECT_EQ(Screens().timeTravelScript, nullptr) << "the screen closes";
    ASSERT_NE(Screens().timeTravelledScript, nullptr);
    EXPECT_EQ(TextOf("TimeTravelAmountText"), "1.2K");
    // 200 seconds are 3 x 60 + 20.
    EXPECT_EQ(TextOf("TimeTravelTimeText"), "3m 20s");
    EXPECT_EQ(Money(), before) << "nothing before OK";
    Confirm();
    EXPECT_NEAR(Money().RealValue(), before.RealValue() + 1200.0, 1e-6);
    EXPECT_EQ(Screens().timeTravelledScript, nullptr);
    EXPECT_FALSE(FreeTimeTravelClock::IsAvailable(data));

    Seconds(2.0f);
    Open();
    EXPECT_FALSE(Shown("TimeTravelFreeButton"));
    EXPECT_TRUE(Shown("TimeTravelVideoButton")) << "the video takes the free offer's place";
}

// The stored next free time against clocks running on, and set back.
TEST_F(TimeTravel, TheNextFreeTravelComes84600SecondsLaterInUtcAndNotFromAClockSetBack) {
    using std::chrono::seconds;
    SystemTime now = FixedNow();
    // The lambda holds now by reference, so assigning now moves this clock. It shares its store
    // with the fixture's data, which is why a string written through data below is seen here.
    DataManager clock(store, [&now] { return now; });
    EXPECT_TRUE(FreeTimeTravelClock::IsAvailable(clock)) << "the first start writes a day back";
    FreeTimeTravelClock::Use(clock);
    const SystemTime used = now;
    // Offsets count from the moment of use, not from the case before. 84,600 seconds are 23 hours
    // 30 minutes, and the cases one second either side pin that limit. The negative offsets fall
    // before the stored time, so the offer stays away.
    const struct {
        seconds offset;
        bool available;
    } cases[] = {{seconds(0), false},      {seconds(84599), false}, {seconds(84601), true},
                 {seconds(-86400), false}, {seconds(-3600), false}, {seconds(200000), true}};
    // Asking must not change the stored time: the clock jumps forward, back and forward again, and
    // each case is judged against the same one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.count());
        now = used + c.offset;
        EXPECT_EQ(FreeTimeTravelClock::IsAvailable(clock), c.available);
    }
    // A clock set back a day and the free travel taken "again" when it comes: still one a wait.
    now = used - seconds(86400);
    EXPECT_FALSE(FreeTimeTravelClock::IsAvailable(clock));

    // Text that is no date brings the offer back, so a damaged value cannot keep the free travel
    // away for good.
    data.SetString(keys::kFreeTimeTravelTime, "next Tuesday");
    EXPECT_TRUE(FreeTimeTravelClock::IsAvailable(clock)) << "unreadable: offered, and logged";
    EXPECT_TRUE(log.Contains("Unreadable \"Free_TimeTravel_Time\""));
}

TEST_F(TimeTravel, FourteenGemsCannotBuyTheFirstOptionAndFifteenBuyItExactly) {
    SetGems(14);
    Open();
    TapWidget("TimeTravelOption0");
    EXPECT_EQ(View().gem(), IdleCurrency(14));
    // The screen has to stay open, as the second half taps the same option without opening it
    // again.
    EXPECT_NE(Screens().timeTravelScript, nullptr) << "nothing else happens";
    EXPECT_EQ(Screens().timeTravelledScript, nullptr);

    SetGems(15);
    const IdleCurrency before = Money();
    TapWidget("TimeTravelOption0");
    EXPECT_EQ(View().gem(), IdleCurrency::Zero);
    ASSERT_NE(Screens().timeTravelledScript, nullptr);
    // 1,000 seconds are 16 x 60 + 40, and at 6 a second they pay 6,000.
    EXPECT_EQ(TextOf("TimeTravelTimeText"), "16m 40s");
    Confirm();
    EXPECT_NEAR(Money().RealValue(), before.RealValue() + 6000.0, 1e-6);
}

TEST_F(TimeTravel, AZeroRateShowsAndCreditsZero) {
    // With no machine unlocked the rate is 0, yet the purchase still runs through to the result
    // and OK.
    for (auto& m : Data().machineDataTests) m.isUnLock = false;
    SetGems(80);
    const IdleCurrency before = Money();
    Open();
    EXPECT_EQ(TextOf("TimeTravelOption2AmountText"), "Get 0");
    EXPECT_EQ(TextOf("TimeTravelRateText"), "Your works earn 0 a second");
    TapWidget("TimeTravelOption2");
    EXPECT_EQ(TextOf("TimeTravelAmountText"), "0");
    // 12,000 seconds are 3 x 3,600 + 20 x 60; the duration does not depend on the rate.
    EXPECT_EQ(TextOf("TimeTravelTimeText"), "3h 20m") << "the form every duration has on screen";
    Confirm();
    EXPECT_EQ(Money(), before);
}

TEST_F(TimeTravel, TheResultFillsDownWhileTimePassesAndIsRevealedAfterTwoSeconds) {
    Open();
    TapWidget("TimeTravelFreeButton", 1);
    Seconds(0.3f);
    TimeTraveledView* popup = Screens().timeTravelledScript;
    ASSERT_NE(popup, nullptr);
    // The 0.3 seconds cover the button's effect and the pop-up's first moments, so the fill is
    // near full and not exactly 1.
    const float start = popup->timeTravelEffectImage->FillAmount();
    EXPECT_GT(start, 0.8f) << "it starts full";
    // This step and the next put one reading partway down and the other past the two-second mark.
    Seconds(0.99f);
    const float half = popup->timeTravelEffectImage->FillAmount();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, start);
    EXPECT_TRUE(Shown("TimeTravelLoading"));
    EXPECT_FALSE(popup->IsResultShown());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(popup->timeTravelEffectImage->FillAmount(), 0.0f);
    EXPECT_TRUE(popup->IsResultShown());
    EXPECT_FALSE(Shown("TimeTravelLoading"));
}

TEST_F(TimeTravel, CloseAndBackLeaveWithoutTravellingAndBackOnTheResultActsAsOk) {
    const IdleCurrency before = Money();
    Open();
    TapWidget("TimeTravelCloseButton");
    // The pointer is null soon after the tap, while the widget is given 2.6 seconds to be
    // destroyed, so the two are checked apart.
    EXPECT_EQ(Screens().timeTravelScript, nullptr);
    Seconds(2.6f);
    EXPECT_EQ(Ui().FindDescendant("TimeTravelView"), nullptr) << "destroyed once closed";
    Open();
    EXPECT_TRUE(Input().BackKey());
    Seconds(0.3f);
    EXPECT_EQ(Screens().timeTravelScript, nullptr);
    EXPECT_EQ(Money(), before);
    EXPECT_TRUE(FreeTimeTravelClock::IsAvailable(data)) << "the free travel is still there";

    Seconds(2.6f);
    Open();
    TapWidget("TimeTravelFreeButton", 1);
    // Long enough for the button's effect and the two seconds to the reveal, so the back key meets
    // a result it can accept.
    Seconds(2.3f);
    EXPECT_TRUE(Input().BackKey());
    Seconds(0.8f);
    EXPECT_NEAR(Money().RealValue(), before.RealValue() + 1200.0, 1e-6);
    EXPECT_EQ(Ui().FindDescendant("TimeTraveledView"), nullptr);
}

TEST_F(TimeTravel, TheVideoOfferPaysOnlyForAVideoWatchedToTheEnd) {
    // Uses up the free travel, as the video is offered in its place.
    FreeTimeTravelClock::Use(data);
    const IdleCurrency before = Money();
    Open();
    ASSERT_TRUE(Shown("TimeTravelVideoButton"));
    // No video to show: the general pop-up says so.
    TapWidget("TimeTravelVideoButton");
    EXPECT_TRUE(Objects().popupView->IsShown());
    EXPECT_EQ(Objects().popupView->messageText->text, PopupView::kNoVideoMessage);
    TapWidget("PopupOkButton");
    // Skipped: nothing.
    services.ads.rewardedAvailable = true;
    TapWidget("TimeTravelVideoButton");
    // The offers must survive a skipped video, since the next tap uses the same button.
    services.ads.FinishRewardedVideo(false);
    EXPECT_NE(Screens().timeTravelScript, nullptr);
    EXPECT_EQ(Screens().timeTravelledScript, nullptr);
    // Watched to the end: the free seconds, credited on OK, and once only however often OK is hit.
    TapWidget("TimeTravelVideoButton");
    services.ads.FinishRewardedVideo(true);
    ASSERT_NE(Screens().timeTravelledScript, nullptr);
    Seconds(2.1f);
    TimeTraveledView* popup = Screens().timeTravelledScript;
    // Two calls with no frame between them, before the pop-up can close; the second must add
    // neither money nor a burst.
    popup->OkButtonClicked();
    popup->OkButtonClicked();
    Seconds(0.3f);
    // OK plays its burst over the works, which outlives the pop-up.
    Widget* particles = Ui().FindDescendant("TimeTravelParticles");
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsActiveInHierarchy());
    EXPECT_EQ(particles->ChildCount(), 1u) << "one burst, however often OK was hit";
    Seconds(0.3f);
    // One payment of 200 x 6; a second would make it 2,400.
    EXPECT_NEAR(Money().RealValue(), before.RealValue() + 1200.0, 1e-6);
    Screens().OnVideoReward();  // a late reward finds no screen
    EXPECT_EQ(Screens().timeTravelledScript, nullptr);
}

}  // namespace
}  // namespace lw::test
