#pragma once
#include <string>
#include <vector>

#include "platform/services/IAdService.h"

namespace lw {

// An ad service for tests and headless runs: records every call, and the test decides what is
// available and when a video pays out or closes. With autoReward set, a shown rewarded video plays
// out at once (opened, rewarded, closed) so a headless game is paid without a test's help.
// Showing a video while none is available raises rewardedVideoShowFailed. A shown video consumes
// availability only when consumeOnShow is set.
class RecordingAdService : public IAdService {
public:
    void ValidateIntegration() override { ++validateCalls; }
    void Init(const std::string& appKey) override { initKeys.push_back(appKey); }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo() override;
    void LoadInterstitial() override { ++loadInterstitialCalls; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override;
    void ShowBanner() override { ++showBannerCalls; }

    // Changes availability and raises rewardedVideoAvailabilityChanged when it changed.
    void SetRewardedVideoAvailable(bool available);
    // Ends the video being shown: raises rewardedVideoRewarded when `rewarded`, then
    // rewardedVideoClosed. Does nothing when no video is showing.
    void FinishRewardedVideo(bool rewarded);
    // Ends the interstitial being shown (raises interstitialClosed); nothing when none is showing.
    void CloseInterstitial();

    bool IsShowingRewardedVideo() const { return showingRewarded; }
    bool IsShowingInterstitial() const { return showingInterstitial; }

    // Test controls.
    bool rewardedAvailable = false;
    bool interstitialReady = false;
    bool autoReward = false;
    bool consumeOnShow = false;

    // What was called.
    std::vector<std::string> initKeys;
    int validateCalls = 0;
    int showRewardedCalls = 0;
    int showInterstitialCalls = 0;
    int loadInterstitialCalls = 0;
    int showBannerCalls = 0;

private:
    bool showingRewarded = false;
    bool showingInterstitial = false;
};

}  // namespace lw
