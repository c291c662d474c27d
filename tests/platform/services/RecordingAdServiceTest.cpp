/*
 * Drives the recording ad service through rewarded-video shows and checks the exact order of the
 * events it raises. The fixture subscribes to the events and appends one word per event to a
 * shared log. The tests compare that log whole, so a missing, extra or reordered event fails.
 */
#include "platform/services/RecordingAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

class RecordingAdServiceFlow : public ::testing::Test {
protected:
    void SetUp() override {
        auto record = [this](const char* what) { return [this, what] { log.push_back(what); }; };
        subs.push_back(ads.events.rewardedVideoOpened.Subscribe(record("opened")));
        subs.push_back(ads.events.rewardedVideoRewarded.Subscribe(record("rewarded")));
        subs.push_back(ads.events.rewardedVideoClosed.Subscribe(record("closed")));
        subs.push_back(
            ads.events.rewardedVideoShowFailed.Subscribe([this](std::string) { log.push_back("failed"); }));
        subs.push_back(ads.events.rewardedVideoAvailabilityChanged.Subscribe(
            [this](bool available) { log.push_back(available ? "available" : "unavailable"); }));
    }

    // Members are destroyed in reverse order, so the subscriptions go before the log and the
    // service they refer to.
    RecordingAdService ads;
    std::vector<std::string> log;
    std::vector<Subscription> subs;
};

TEST_F(RecordingAdServiceFlow, RewardOnlyWhenAvailableAndEarned) {
    ads.ShowRewardedVideo();  // nothing available
    // Nothing is showing after the refused show, so this finish adds no event.
    ads.FinishRewardedVideo(true);
    EXPECT_EQ(log, (std::vector<std::string>{"failed"}));

    ads.SetRewardedVideoAvailable(true);
    ads.ShowRewardedVideo();
    EXPECT_TRUE(ads.IsShowingRewardedVideo());
    ads.FinishRewardedVideo(true);
    ads.ShowRewardedVideo();
    ads.FinishRewardedVideo(false);  // closed early: no reward
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "available", "opened", "rewarded", "closed", "opened",
                                             "closed"}));
    // Refused shows count too: one failed and two opened.
    EXPECT_EQ(ads.showRewardedCalls, 3);
}

TEST_F(RecordingAdServiceFlow, AutoRewardAndConsumingAvailability) {
    ads.autoReward = true;
    ads.consumeOnShow = true;
    ads.SetRewardedVideoAvailable(true);
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.IsShowingRewardedVideo());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // Availability is consumed before the video opens, and the automatic reward carries the show
    // through to closed within the one ShowRewardedVideo call.
    EXPECT_EQ(log, (std::vector<std::string>{"available", "unavailable", "opened", "rewarded", "closed"}));
}

}  // namespace
}  // namespace lw
