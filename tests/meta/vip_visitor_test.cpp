// The visiting investor on the full game scene: the countdown and the car's and investor's legs,
// the offer's range whatever the income, accepting through a rewarded video (and what happens
// without one), declining, the counters and their save.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/VipBuilder.h"
#include "core/FactoryIncome.h"
#include "meta/VIPHandler.h"
#include "meta/VipObjects.h"
#include "platform/scene/Node.h"
#include "platform/scene/SplinePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ScreenFixture.h"

namespace lw::test {
namespace {

// Plays whole visits on the booted game scene, stepping simulated frames at 60 a second and
// judging the result by money, saved counts, ad calls, analytics and animator states. The helpers
// build on each other: VisitArrives starts the countdown and waits for the office button, and
// OpenPanel taps that button, so it needs an arrived visit. SecondsUntil measures from the moment
// it is called, so a timing check has to follow directly on the action that starts the clock.
// After an offer is settled the next countdown runs by itself, which the later tests use to get a
// second visit.
class VipVisitor : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        services.ads.rewardedAvailable = true;
    }

    VIPHandler& Vip() { return *FindVipObjects(Game())->vipHandler; }
    // The path alone does not tell a car under way from one standing on it, so the follower must
    // also be moving.
    bool CarSettingOff() {
        return Vip().CarFollower().Path() == Vip().car_goingToFectoryPath && !Vip().CarFollower().IsStopped();
    }
    bool WaitingAtOffice() { return ButtonNamed("VIPButton").IsActiveInHierarchy(); }
    // Runs frames until `done` holds (at most `limit` seconds); the seconds it took, or -1.
    float SecondsUntil(const std::function<bool()>& done, float limit) {
        // The condition is checked before the first frame, so 0 means it already held. A limit of
        // 1 second gives 61 checks, at frames 0 to 60.
        for (int frame = 0; frame <= static_cast<int>(limit * 60.0f); ++frame) {
            if (done()) return static_cast<float>(frame) / 60.0f;
            Frames(1);
        }
        return -1.0f;
    }
    // From the countdown's start to the investor waiting at the office.
    void VisitArrives() {
        Vip().StartCountDown();
        // Strictly above zero: an investor who was already waiting would fail here. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_GT(SecondsUntil([this] { return WaitingAtOffice(); }, 200.0f), 0.0f);
    }
    void OpenPanel() {
        TapWidget("VIPButton");
        ASSERT_TRUE(Vip().IsPanelShown());
    }
};

TEST_F(VipVisitor, ACountdownBringsTheCarAndTheInvestorToTheOffice) {
    Node* car = Vip().car;
    Node* investor = Vip().investor;
    EXPECT_FALSE(car->IsActive());
    EXPECT_FALSE(investor->IsActive());
    Vip().StartCountDown();
    EXPECT_FALSE(Vip().IsInvestorTappable()) << "no tap on the investor while the countdown runs";
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(SecondsUntil([this] { return CarSettingOff(); }, 130.0f), 120.0f, 0.05f);
    EXPECT_TRUE(car->IsActive());
    EXPECT_TRUE(Vip().IsInvestorTappable());

    ASSERT_GT(SecondsUntil([this] { return WaitingAtOffice(); }, 60.0f), 0.0f);
    EXPECT_TRUE(investor->IsActive());
    EXPECT_TRUE(Vip().investorAnimator.IsInState("Idle"));
    // A distance far beyond the path's length, with the Stop mode, gives the path's last point.
    const Vec3 office = Vip().vip_carToOfficePath->PointAtDistance(1.0e6f, PathEndMode::Stop);
    EXPECT_LT(glm::length(investor->Position() - office), 0.3f) << "he stands at the office";
    const Vec3 parked = Vip().car_goingToFectoryPath->PointAtDistance(1.0e6f, PathEndMode::Stop);
    EXPECT_LT(glm::length(car->Position() - parked), 0.3f) << "the car waits in front of it";
}

TEST_F(VipVisitor, TheOfferLiesBetween1000And1501WhateverTheIncome) {
    // The incomes run from none at all to 1e40, so an offer that scaled with income would leave
    // the range.
    for (double income : {0.0, 40.2, 1.0e9, 1.0e40}) {
        SCOPED_TRACE(income);
        for (auto& m : Data().machineDataTests) m.income = IdleCurrency(income);
        for (int draw = 0; draw < 300; ++draw) {
            // Init draws a new offer directly, without a visit, which makes 300 draws per income
            // cheap.
            Vip().Init();
            const double offer = Vip().randomeValue.RealValue();
            ASSERT_GE(offer, 1000.0);
            ASSERT_LE(offer, 1501.0);
            // The panel's label has to be renewed with each draw, not just the value behind it.
            ASSERT_EQ(Named<Text>("VIPAmountText").text, Vip().randomeValue.ToStringInCurrency());
        }
    }
}

TEST_F(VipVisitor, AVideoWatchedToTheEndPaysTheOfferAndTheCarComesBack120SecondsLater) {
    VisitArrives();
    OpenPanel();
    EXPECT_FALSE(ButtonNamed("VIPButton").IsActiveInHierarchy());
    const IdleCurrency before = Money();
    const IdleCurrency offer = Vip().randomeValue;
    // Cleared so that front() below is the first event after the tap, not one left from the boot
    // or the arrival.
    services.analytics.designEvents.clear();

    TapWidget("VIPAcceptButton");
    ASSERT_TRUE(services.ads.IsShowingRewardedVideo());
    EXPECT_EQ(Money(), before) << "nothing before the video has played out";
    services.ads.FinishRewardedVideo(true);
    // Compared as real numbers with a small tolerance, since the sum may round.
    EXPECT_NEAR(Money().RealValue(), (before + offer).RealValue(), 1e-6);
    EXPECT_EQ(Data().vipAcceptCount, 1);
    EXPECT_EQ(Data().vipRejectCount, 0);
    EXPECT_EQ(services.analytics.designEvents.front(), "prestige_0:vip:accept:1");
    EXPECT_FALSE(Vip().IsPanelShown());
    EXPECT_TRUE(Vip().investorAnimator.IsInState("Walk")) << "he walks back to the car";

    EXPECT_NEAR(SecondsUntil([this] { return CarSettingOff(); }, 130.0f), 120.0f, 0.05f);
    EXPECT_FALSE(Vip().investor->IsActive()) << "the last visit has left";
}

TEST_F(VipVisitor, DecliningPaysNothingAngersTheInvestorAndTheCarComesBack125SecondsLater) {
    VisitArrives();
    OpenPanel();
    const IdleCurrency before = Money();
    // With 0 the test gets control back while the button's pulse is still playing, so the decline
    // is waited for below.
    TapWidget("VIPRejectButton", 0);
    ASSERT_GE(SecondsUntil([this] { return Data().vipRejectCount > 0; }, 1.0f), 0.0f) << "after the pulse";
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Data().vipRejectCount, 1);
    EXPECT_EQ(Data().vipAcceptCount, 0);
    EXPECT_FALSE(Vip().IsPanelShown());
    EXPECT_TRUE(Vip().investorAnimator.IsInState("Angry"));
    // The marker is checked a frame after the state changes.
    Frames(1);
    EXPECT_TRUE(Vip().angryMarker->IsActive());
    EXPECT_EQ(services.ads.showRewardedCalls, 0);

    // The frame already run above shortens the measured wait to about 124.98 s, well within the
    // tolerance.
    EXPECT_NEAR(SecondsUntil([this] { return CarSettingOff(); }, 130.0f), 125.0f, 0.05f);
    EXPECT_EQ(Money(), before);
}

TEST_F(VipVisitor, WithoutAVideoWatchedTheOfferStaysOpenAndUnpaid) {
    VisitArrives();
    OpenPanel();
    const IdleCurrency before = Money();
    // No video to show: nothing happens, the panel stays open.
    services.ads.rewardedAvailable = false;
    TapWidget("VIPAcceptButton");
    EXPECT_TRUE(Vip().IsPanelShown());
    // The investor takes no taps while his offer is open.
    EXPECT_FALSE(Vip().IsInvestorTappable());
    // A video skipped before its end pays nothing either.
    services.ads.rewardedAvailable = true;
    TapWidget("VIPAcceptButton");
    services.ads.FinishRewardedVideo(false);
    EXPECT_TRUE(Vip().IsPanelShown());
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Data().vipAcceptCount, 0);
    // The next countdown starts only when the offer is settled, and a skipped video does not
    // settle it.
    EXPECT_FALSE(Vip().IsCountingDown());
    // The player can still decline.
    TapWidget("VIPRejectButton");
    EXPECT_FALSE(Vip().IsPanelShown());
    EXPECT_EQ(Data().vipRejectCount, 1);
}

TEST_F(VipVisitor, AnOfferIsSettledOnce) {
    VisitArrives();
    OpenPanel();
    TapWidget("VIPAcceptButton");
    services.ads.FinishRewardedVideo(true);
    const IdleCurrency paid = Money();
    // The offer is already paid, so a second call must change neither the money nor the count.
    Vip().OnAcceptReward();  // what a stale reward step would do
    EXPECT_EQ(Money(), paid);
    EXPECT_EQ(Data().vipAcceptCount, 1);

    // Declined while the accept button's press plays: no video is asked for after all.
    ASSERT_GT(SecondsUntil([this] { return WaitingAtOffice(); }, 200.0f), 0.0f);
    OpenPanel();
    // The first half of the test has already shown a video, so only the change from this number
    // counts.
    const int videos = services.ads.showRewardedCalls;
    TapWidget("VIPAcceptButton", 0);
    // Declines directly, while the accept press is still under way; the half second after it gives
    // that press time to finish.
    Vip().OnclickRejct();
    Seconds(0.5f);
    EXPECT_EQ(services.ads.showRewardedCalls, videos);
    EXPECT_EQ(Data().vipRejectCount, 1);
    EXPECT_EQ(Data().vipAcceptCount, 1);
}

TEST_F(VipVisitor, ATapOnTheWaitingInvestorOpensTheOfferAndTheCountersSurviveARestart) {
    VisitArrives();
    // Aims 1.2 units above the investor's position, then projects that point to the screen.
    TapAt(ScreenOf(Vip().investor->Position() + Vec3(0.0f, 1.2f, 0.0f)));
    Frames(2);
    ASSERT_TRUE(Vip().IsPanelShown()) << "the world tap opens the offer";
    TapWidget("VIPAcceptButton");
    services.ads.FinishRewardedVideo(true);
    ASSERT_GT(SecondsUntil([this] { return WaitingAtOffice(); }, 200.0f), 0.0f);
    // The second visit is declined, so both counters are above zero before the restart.
    OpenPanel();
    TapWidget("VIPRejectButton");
    RestartScreens();
    EXPECT_EQ(Data().vipAcceptCount, 1);
    EXPECT_EQ(Data().vipRejectCount, 1);
    EXPECT_FALSE(Vip().car->IsActive()) << "a visit itself is not saved";
    EXPECT_FALSE(Vip().IsCountingDown()) << "visits begin again only when the tutorial starts them";
}

}  // namespace
}  // namespace lw::test
