/*
 * Connects the ad service to the code that asks for ads. Start subscribes to the service's
 * notifications, initialises it and schedules the banner. A show request checks that the ad is
 * ready, stores its callback and asks the service to show; the callback runs later, from the
 * reward or the close notification. There is one stored callback for rewarded videos and one for
 * interstitials, so a new accepted request replaces the earlier one.
 */
#include "ads/AdsManager.h"

#include "platform/base/Log.h"
#include "platform/base/Scheduler.h"
#include "platform/services/IAdService.h"
#include "services/AnalyticsEvents.h"

namespace lw {

AdsManager* AdsManager::instance = nullptr;

AdsManager::AdsManager(IAdService& service, Scheduler& scheduler, std::string appKey)
    : service_(service), scheduler_(scheduler), appKey_(std::move(appKey)) {
    // A later manager leaves the pointer as it is, which is why the destructor clears it just when
    // it names this object.
    if (!instance) instance = this;
}

AdsManager::~AdsManager() {
    // The delayed banner call captures `this`, so it is cancelled before the object goes away.
    scheduler_.CancelOwner(this);
    if (instance == this) instance = nullptr;
}

void AdsManager::Start() {
    AdServiceEvents& e = service_.events;
    subscriptions_.push_back(e.rewardedVideoRewarded.Subscribe([this] { OnRewarded(); }));
    subscriptions_.push_back(e.rewardedVideoOpened.Subscribe([] { Log::Info("Rewarded video opened"); }));
    subscriptions_.push_back(e.rewardedVideoClosed.Subscribe([] { Log::Info("Rewarded video closed"); }));
    subscriptions_.push_back(e.rewardedVideoAvailabilityChanged.Subscribe([](bool available) {
        Log::Info(available ? "Rewarded video available" : "Rewarded video unavailable");
    }));
    subscriptions_.push_back(e.rewardedVideoShowFailed.Subscribe(
        [](const std::string& why) { Log::Info("Rewarded video show failed: " + why); }));
    subscriptions_.push_back(e.rewardedVideoClicked.Subscribe([] { Log::Info("Rewarded video clicked"); }));
    subscriptions_.push_back(e.interstitialReady.Subscribe([] { Log::Info("Interstitial ready"); }));
    subscriptions_.push_back(e.interstitialLoadFailed.Subscribe(
        [](const std::string& why) { Log::Info("Interstitial load failed: " + why); }));
    subscriptions_.push_back(e.interstitialOpened.Subscribe([] { Log::Info("Interstitial opened"); }));
    // A service may close an interstitial before one was requested here, and calling an empty
    // std::function throws, hence the test.
    subscriptions_.push_back(e.interstitialClosed.Subscribe([this] {
        Log::Info("Interstitial closed");
        if (actionIS) actionIS();
    }));
    subscriptions_.push_back(e.interstitialShowFailed.Subscribe(
        [](const std::string& why) { Log::Info("Interstitial show failed: " + why); }));
    subscriptions_.push_back(e.interstitialClicked.Subscribe([] { Log::Info("Interstitial clicked"); }));
    subscriptions_.push_back(e.bannerLoaded.Subscribe([] { Log::Info("Banner loaded"); }));
    subscriptions_.push_back(e.bannerLoadFailed.Subscribe(
        [](const std::string& why) { Log::Info("Banner load failed: " + why); }));
    subscriptions_.push_back(e.bannerClicked.Subscribe([] { Log::Info("Banner clicked"); }));

    // The handlers are in place before Init, so notifications raised during initialisation are
    // received too.
    service_.ValidateIntegration();
    service_.Init(appKey_);
    scheduler_.After(this, kBannerDelay, [this] { ShowBannerAd(); });
}

bool AdsManager::ShowRewardAd(std::function<void()> onReward) {
    if (!service_.IsRewardedVideoAvailable()) return false;
    // Kept before the show, so a service that reports the reward at once pays this request.
    actionRV = std::move(onReward);
    service_.ShowRewardedVideo();
    return true;
}

bool AdsManager::IsRewardVideoAvailable() const { return service_.IsRewardedVideoAvailable(); }

void AdsManager::OnRewarded() {
    // The watch is counted after the step has run, and also when no step is stored.
    if (actionRV) actionRV();
    AnalyticsEvents::RVWatch();
}

void AdsManager::ShowInterstitialAd(int levelNumber, std::function<void()> onClosed) {
    if (levelNumber <= 1) return;
    if (!service_.IsInterstitialReady()) return;
    // Stored past both checks, so a refused request leaves the earlier step in place. A failed
    // show is just logged and does not run the step.
    actionIS = std::move(onClosed);
    service_.ShowInterstitial();
}

void AdsManager::ShowBannerAd() { service_.ShowBanner(); }

void AdsManager::LoadInterstital() { service_.LoadInterstitial(); }

}  // namespace lw
