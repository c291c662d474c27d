#pragma once
#include <string>

#include "platform/base/Event.h"

namespace lw {

// The notifications of an ad service. The game acts only on rewardedVideoRewarded; the others are
// logged. Text arguments are the service's error descriptions.
struct AdServiceEvents {
    Event<> rewardedVideoRewarded;  // the player earned the reward of the video being shown
    Event<> rewardedVideoOpened;
    Event<> rewardedVideoClosed;
    Event<bool> rewardedVideoAvailabilityChanged;  // true: a video became available
    Event<std::string> rewardedVideoShowFailed;
    Event<> rewardedVideoClicked;

    Event<> interstitialReady;
    Event<std::string> interstitialLoadFailed;
    Event<> interstitialOpened;
    Event<> interstitialClosed;
    Event<std::string> interstitialShowFailed;
    Event<> interstitialClicked;

    Event<> bannerLoaded;
    Event<std::string> bannerLoadFailed;
    Event<> bannerClicked;
};

// An outside ad mediation service: rewarded videos, interstitials and a banner. Reached only
// through the ad wrapper; implementations raise the notifications in `events` on the main thread.
class IAdService {
public:
    virtual ~IAdService() = default;

    // Checks the integration (a diagnostic; logs only).
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    // Shows a rewarded video; the outcome arrives as notifications.
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    // A standard banner at the bottom of the screen.
    virtual void ShowBanner() = 0;

    AdServiceEvents events;
};

}  // namespace lw
