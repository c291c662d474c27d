#pragma once
#include <memory>
#include <string>

#include "platform/services/IAdService.h"

namespace lw {

class Button;
class Panel;
class Text;
class UIRoot;

// The desktop stand-in for the ad mediation service. A rewarded video is a full-screen overlay
// ("Video", a countdown of kVideoSeconds and a Skip button): watched to the end it reports the
// reward and then closes; skipped (the button or the back key) it closes without reward. An
// interstitial is the same overlay titled "Ad" that only closes. The banner is a thin strip at the
// bottom of the screen. Videos are always available unless switched off (SetVideosAvailable); an
// interstitial is ready once loaded and is used up by showing it.
//
// The overlay is a UI tree of its own (Overlay()), which the app draws above every scene and the
// input hub routes to first. Its clock is the game's: Update() is called with each game step.
// Owned by the app; the overlay lives as long as the service.
class DesktopAdService : public IAdService {
public:
    static constexpr float kVideoSeconds = 3.0f;

    DesktopAdService();
    ~DesktopAdService() override;

    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    bool IsRewardedVideoAvailable() override { return videosAvailable_ && !Showing(); }
    // Without videos no rewarded video is ever available (--no-videos).
    void SetVideosAvailable(bool available) { videosAvailable_ = available; }
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitialReady_; }
    void ShowInterstitial() override;
    void ShowBanner() override;

    void Update(float dt);
    // Closes the video or interstitial on screen without reward.
    void Skip();
    // A video or interstitial covers the screen.
    bool Showing() const { return showing_ != Kind::None; }
    bool BannerShown() const;

    UIRoot& Overlay() { return *overlay_; }

private:
    enum class Kind { None, Video, Interstitial };
    void Open(Kind kind);
    void Close(bool rewarded);

    std::unique_ptr<UIRoot> overlay_;
    bool videosAvailable_ = true;
    Panel* screen_ = nullptr;
    Text* title_ = nullptr;
    Text* countdown_ = nullptr;
    Button* skip_ = nullptr;
    Subscription skipClick_;
    Panel* banner_ = nullptr;
    Kind showing_ = Kind::None;
    float remaining_ = 0.0f;
    bool interstitialReady_ = false;
};

}  // namespace lw
