#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Event.h"

namespace lw {

class IAdService;
class Scheduler;

// The one wrapper over the ad service. A feature that pays for a rewarded video hands the step to
// run on reward to ShowRewardAd; the step runs only when the service reports the reward as earned,
// and then the watch is counted. A banner is shown from 10 seconds after start. The single
// instance is held in `instance` (set by the first one made). Owned by the scene.
class AdsManager {
public:
    static constexpr float kBannerDelay = 10.0f;

    // `appKey` is a setting (the desktop stand-in needs none).
    AdsManager(IAdService& service, Scheduler& scheduler, std::string appKey);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    static AdsManager* instance;

    // The reward step of the last rewarded-video request, and the step of the last interstitial.
    std::function<void()> actionRV;
    std::function<void()> actionIS;

    // Validates the integration, initialises the service and shows the banner 10 s later;
    // subscribes to the service's notifications.
    void Start();
    // Shows a rewarded video when one is available and keeps `onReward` for its reward;
    // otherwise nothing is shown or kept. Returns whether a video was shown.
    bool ShowRewardAd(std::function<void()> onReward);
    // Whether the service has a rewarded video ready.
    bool IsRewardVideoAvailable() const;
    // Nothing for level 1 or less; otherwise shows a ready interstitial and keeps `onClosed`.
    void ShowInterstitialAd(int levelNumber, std::function<void()> onClosed);
    void ShowBannerAd();
    void LoadInterstital();

private:
    void OnRewarded();

    IAdService& service_;
    Scheduler& scheduler_;
    std::string appKey_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
