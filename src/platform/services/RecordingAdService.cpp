/*
 * Simulates an ad service with one showing flag for rewarded videos and one for interstitials,
 * raising the matching events inside the call that causes them. A show request is counted first,
 * then either refused with a failure text or turned into an opened event. The finish and close
 * methods clear the flag, which permits the next show.
 */
#include "platform/services/RecordingAdService.h"

namespace lw {

void RecordingAdService::ShowRewardedVideo() {
    ++showRewardedCalls;
    if (!rewardedAvailable || showingRewarded) {
        events.rewardedVideoShowFailed.Invoke(showingRewarded ? "a video is already showing"
                                                              : "no video available");
        return;
    }
    showingRewarded = true;
    // showingRewarded is already true here, so a listener to the availability change runs before
    // the opened event but sees the video as showing.
    if (consumeOnShow) SetRewardedVideoAvailable(false);
    events.rewardedVideoOpened.Invoke();
    if (autoReward) FinishRewardedVideo(true);
}

void RecordingAdService::ShowInterstitial() {
    ++showInterstitialCalls;
    if (!interstitialReady || showingInterstitial) {
        events.interstitialShowFailed.Invoke(showingInterstitial ? "an interstitial is already showing"
                                                                 : "no interstitial ready");
        return;
    }
    showingInterstitial = true;
    interstitialReady = false;
    events.interstitialOpened.Invoke();
}

void RecordingAdService::SetRewardedVideoAvailable(bool available) {
    if (available == rewardedAvailable) return;
    rewardedAvailable = available;
    events.rewardedVideoAvailabilityChanged.Invoke(available);
}

void RecordingAdService::FinishRewardedVideo(bool rewarded) {
    if (!showingRewarded) return;
    // Cleared before the events go out, so a handler that asks for another video is not refused
    // because this one is still showing.
    showingRewarded = false;
    if (rewarded) events.rewardedVideoRewarded.Invoke();
    events.rewardedVideoClosed.Invoke();
}

void RecordingAdService::CloseInterstitial() {
    if (!showingInterstitial) return;
    showingInterstitial = false;
    events.interstitialClosed.Invoke();
}

}  // namespace lw
