/*
 * Checks the ads manager of a booted game against a recording ad service whose videos and
 * interstitials the test finishes by hand. Callback counters show which requests were paid or
 * closed.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;

class AdsManagerTest : public ::testing::Test {
protected:
    // The manager belongs to the game, so its pointer can be taken only after Boot.
    void SetUp() override {
        f.Boot();
        ads = f.Game().ads.get();
        f.services.ads.SetRewardedVideoAvailable(true);
    }
    GameFixture f;
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, OnlyTheLastRequestIsPaidAndOnlyPaidVideosCount) {
    int first = 0, second = 0;
    ASSERT_TRUE(ads->ShowRewardAd([&] { ++first; }));
    f.services.ads.FinishRewardedVideo(false);  // closed without the reward
    EXPECT_EQ(f.Data().rvWatchCount, 0);
    ASSERT_TRUE(ads->ShowRewardAd([&] { ++first; }));
    // Asked for while the first video is still open, this request replaces its callback, so the
    // single finish below pays `second` alone.
    ASSERT_TRUE(ads->ShowRewardAd([&] { ++second; }));
    f.services.ads.FinishRewardedVideo(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(f.Data().rvWatchCount, 1);
    EXPECT_EQ(f.services.analytics.designEvents.back(), "prestige_0:rv_watched:1");
}

TEST_F(AdsManagerTest, NoVideoShowsAndKeepsNothing) {
    f.services.ads.SetRewardedVideoAvailable(false);
    int paid = 0;
    EXPECT_FALSE(ads->ShowRewardAd([&] { ++paid; }));
    EXPECT_FALSE(static_cast<bool>(ads->actionRV));
    EXPECT_FALSE(f.services.ads.IsShowingRewardedVideo());
}

TEST_F(AdsManagerTest, BannerTenSecondsAfterStartAndInterstitialRules) {
    EXPECT_EQ(f.services.ads.showBannerCalls, 0);
    f.Seconds(10.0f);
    EXPECT_EQ(f.services.ads.showBannerCalls, 1);
    EXPECT_EQ(f.services.ads.initKeys.size(), 1u);

    f.services.ads.interstitialReady = true;
    int closed = 0;
    // With 1 nothing opens and the callback is not run either: `closed` ends at 1, from the second
    // call alone.
    ads->ShowInterstitialAd(1, [&] { ++closed; });
    EXPECT_FALSE(f.services.ads.IsShowingInterstitial());
    ads->ShowInterstitialAd(2, [&] { ++closed; });
    EXPECT_TRUE(f.services.ads.IsShowingInterstitial());
    f.services.ads.CloseInterstitial();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace lw
