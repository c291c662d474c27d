#pragma once
#include <functional>

namespace lw {

class TweenService;
class Widget;

// The button effect that screens play on a pressed control before its action, and the fade of
// the gameplay screen's splash image. The single instance is held in `Instance`.
class EffectsUtil {
public:
    static constexpr float kButtonDuration = 0.2f;

    explicit EffectsUtil(TweenService& tweens);
    ~EffectsUtil();
    EffectsUtil(const EffectsUtil&) = delete;
    EffectsUtil& operator=(const EffectsUtil&) = delete;

    static EffectsUtil* Instance;

    // Cancels the target's tweens, sets its scale to 1 and at once to 1.1, then eases it back to 1
    // over `duration` (in-out-back) and runs `onDone`.
    void ButtonClickEffect(Widget& target, std::function<void()> onDone, float duration = kButtonDuration);
    // Multiplies the target's current scale by `scale` at once and eases it back to that scale the
    // same way, without cancelling running tweens.
    void ButtonClickEffect(Widget& target, float scale, std::function<void()> onDone,
                           float duration = kButtonDuration);
    // After 0.2 s, fades the image's opacity from 1 to 0 over 1 s, then runs `onDone`.
    void SplashEffect(Widget& image, std::function<void()> onDone = {});

private:
    TweenService& tweens_;
};

}  // namespace lw
