/*
 * Builds the ad overlay's widgets once and then drives them with a small state machine held in
 * `showing_` and `remaining_`. A show request either raises its failure event or goes through
 * Open, which starts the countdown. Update and Skip both end in Close, which raises the closing
 * events. Callers learn outcomes through `events`, raised synchronously inside these calls, so
 * state is settled before the event that announces it.
 */
#include "app/DesktopAdService.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw {

DesktopAdService::DesktopAdService() : overlay_(std::make_unique<UIRoot>("AdCanvas")) {
    // Scaled as the game's canvas is, so the banner fills exactly the strip the HUD keeps free.
    overlay_->scaleMode = UIRoot::ScaleMode::Expand;
    screen_ = overlay_->AddChild<Panel>("AdScreen", Color{0.05f, 0.06f, 0.09f, 0.94f});
    screen_->StretchToParent();
    title_ = screen_->AddChild<Text>("AdTitle", "Video", 72.0f);
    title_->SetAnchorPoint({0.5f, 0.62f}, {600.0f, 120.0f});
    title_->bold = true;
    countdown_ = screen_->AddChild<Text>("AdCountdown", "3", 120.0f);
    countdown_->SetAnchorPoint({0.5f, 0.48f}, {300.0f, 160.0f});
    countdown_->color = {1.0f, 0.82f, 0.35f, 1.0f};
    skip_ = screen_->AddChild<Button>("AdSkip");
    skip_->SetAnchorPoint({0.5f, 0.28f}, {260.0f, 96.0f});
    skip_->color = {0.85f, 0.32f, 0.28f, 1.0f};
    auto* label = skip_->AddChild<Text>("AdSkipLabel", "Skip", 44.0f);
    label->StretchToParent();
    label->bold = true;
    skipClick_ = skip_->onClick.Subscribe([this] { Skip(); });
    screen_->SetActive(false);

    // The desktop has no banner ads: the strip the HUD keeps free for one is a quiet band in the
    // top bar's colour, with no word or picture of an ad on it.
    banner_ = overlay_->AddChild<Panel>("AdBanner", Color{0.11f, 0.13f, 0.18f, 1.0f});
    banner_->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    banner_->pivot = {0.5f, 0.0f};
    // The anchors already span the full width, so the zero adds no width; 56 is the strip's
    // height.
    banner_->sizeDelta = {0.0f, 56.0f};
    banner_->SetActive(false);
}

// Defined here, where UIRoot is a complete type, because the header only forward-declares it and
// `unique_ptr` must be able to delete it.
DesktopAdService::~DesktopAdService() = default;

void DesktopAdService::ValidateIntegration() { Log::Info("Ads: desktop stand-in, nothing to validate"); }

void DesktopAdService::Init(const std::string& appKey) { Log::Info("Ads: init with app key '{}'", appKey); }

void DesktopAdService::ShowRewardedVideo() {
    if (Showing()) {
        events.rewardedVideoShowFailed.Invoke("an ad is already showing");
        return;
    }
    if (!videosAvailable_) {
        events.rewardedVideoShowFailed.Invoke("no video to show");
        return;
    }
    Open(Kind::Video);
    events.rewardedVideoOpened.Invoke();
}

void DesktopAdService::LoadInterstitial() {
    // A repeated load while one is still unused raises no second ready event.
    if (interstitialReady_) return;
    interstitialReady_ = true;
    events.interstitialReady.Invoke();
}

void DesktopAdService::ShowInterstitial() {
    // A refusal because another ad is showing keeps the loaded interstitial for a later request.
    if (!interstitialReady_ || Showing()) {
        events.interstitialShowFailed.Invoke(Showing() ? "an ad is already showing"
                                                       : "no interstitial loaded");
        return;
    }
    interstitialReady_ = false;
    Open(Kind::Interstitial);
    events.interstitialOpened.Invoke();
}

void DesktopAdService::ShowBanner() {
    banner_->SetActive(true);
    events.bannerLoaded.Invoke();
}

bool DesktopAdService::BannerShown() const { return banner_->IsActiveSelf(); }

void DesktopAdService::Open(Kind kind) {
    showing_ = kind;
    remaining_ = kVideoSeconds;
    title_->text = kind == Kind::Video ? "Video" : "Ad";
    countdown_->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
    screen_->SetActive(true);
    Log::Info("Ads: showing {}", kind == Kind::Video ? "a rewarded video" : "an interstitial");
}

void DesktopAdService::Update(float dt) {
    if (!Showing()) return;
    remaining_ -= dt;
    if (remaining_ > 0.0f) {
        // Rounding up shows 3 for 2.98 s left and 1 for 0.4 s, so 0 is never displayed.
        countdown_->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
        return;
    }
    Close(showing_ == Kind::Video);
}

void DesktopAdService::Skip() {
    // Without this check, Close with Kind::None would take the else branch and raise
    // `interstitialClosed` for nothing.
    if (Showing()) Close(false);
}

void DesktopAdService::Close(bool rewarded) {
    // Kept in a local because `showing_` is cleared before the events, which lets a handler open
    // another ad straight away.
    const Kind kind = showing_;
    showing_ = Kind::None;
    screen_->SetActive(false);
    Log::Info("Ads: {} closed{}", kind == Kind::Video ? "rewarded video" : "interstitial",
              rewarded ? " after being watched" : " early");
    if (kind == Kind::Video) {
        // The reward comes before the closed event; a skipped video raises only the latter.
        if (rewarded) events.rewardedVideoRewarded.Invoke();
        events.rewardedVideoClosed.Invoke();
    } else {
        events.interstitialClosed.Invoke();
    }
}

}  // namespace lw
