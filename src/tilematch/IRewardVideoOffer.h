#pragma once
#include <functional>

namespace lw {

// The store's rewarded-video entry point for the mini-game's video offers (booster top-ups,
// continuing after running out of space, the win screen's offer). Injected into the controller;
// the default offer reports no video, so every offer takes the no-video path.
class IRewardVideoOffer {
public:
    virtual ~IRewardVideoOffer() = default;
    // True when a rewarded video is ready to be shown.
    virtual bool HasRewardVideo() const = 0;
    // Shows the video; `onRewarded` runs once if it is watched to the end.
    virtual void ShowRewardVideo(std::function<void()> onRewarded) = 0;
};

// The offer of this design: no video is ever ready and a request shows and pays nothing.
class NoRewardVideoOffer final : public IRewardVideoOffer {
public:
    bool HasRewardVideo() const override { return false; }
    void ShowRewardVideo(std::function<void()> /*onRewarded*/) override {}
};

}  // namespace lw
