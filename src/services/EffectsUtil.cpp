/*
 * Moves a widget's scale or alpha through the tween service and keeps nothing between calls. Both
 * click effects enlarge the target at once and leave the way back to ScaleBack. Each tween is
 * started under the widget's address, and its callbacks test the widget's life token before they
 * touch it.
 */
#include "services/EffectsUtil.h"

#include "platform/base/TweenService.h"
#include "platform/ui/Widget.h"

namespace lw {

EffectsUtil* EffectsUtil::Instance = nullptr;

EffectsUtil::EffectsUtil(TweenService& tweens) : tweens_(tweens) { Instance = this; }

EffectsUtil::~EffectsUtil() {
    // A later instance may have taken the pointer over, so an older one leaves it alone.
    if (Instance == this) Instance = nullptr;
}

namespace {

void ScaleBack(TweenService& tweens, Widget& target, Vec3 restScale, std::function<void()> onDone,
               float duration) {
    Widget* w = &target;
    auto life = target.LifeToken();
    Tween t = tweens.To<Vec3>(
        w, [w, life] { return life.expired() ? Vec3{} : w->localScale; },
        [w, life](Vec3 s) {
            if (!life.expired()) w->localScale = s;
        },
        restScale, duration);
    t.SetEase(Ease::InOutBack);
    if (onDone) t.OnComplete(std::move(onDone));
}

}  // namespace

void EffectsUtil::ButtonClickEffect(Widget& target, std::function<void()> onDone, float duration) {
    // An earlier bounce would go on writing the scale and fight this one.
    tweens_.Kill(&target);
    target.SetScale(1.0f);
    target.SetScale(1.1f);
    ScaleBack(tweens_, target, Vec3{1.0f, 1.0f, 1.0f}, std::move(onDone), duration);
}

void EffectsUtil::ButtonClickEffect(Widget& target, float scale, std::function<void()> onDone,
                                    float duration) {
    // Read before the jump, since this is the scale to return to: at 2 with a factor of 1.1 the
    // widget goes to 2.2 and back to 2.
    const Vec3 rest = target.localScale;
    target.localScale = rest * scale;
    ScaleBack(tweens_, target, rest, std::move(onDone), duration);
}

void EffectsUtil::SplashEffect(Widget& image, std::function<void()> onDone) {
    Widget* w = &image;
    auto life = image.LifeToken();
    Tween t = tweens_.Value<float>(w, 1.0f, 0.0f, 1.0f, [w, life](float a) {
        if (!life.expired()) w->color.a = a;
    });
    t.SetDelay(0.2f);
    if (onDone) t.OnComplete(std::move(onDone));
}

}  // namespace lw
