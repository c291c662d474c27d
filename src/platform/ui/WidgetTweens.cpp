/*
 * Builds the widget tweens from a getter and a setter handed to one shared helper, which guards
 * both with the widget's life token and passes them to TweenService::To with the widget as target.
 * The punch differs: it runs a progress value from 0 to 1 and computes the scale from a base read
 * at the start. The widget must be non-null when a tween is made, because its token is read at
 * once.
 */
#include "platform/ui/WidgetTweens.h"

#include <cmath>
#include <memory>

namespace lw {

namespace {

// A getter/setter pair over one widget property that goes quiet once the widget is deleted.
template <class T, class W, class Get, class Set>
Tween PropertyTween(TweenService& tweens, W* w, Get get, Set set, T to, float duration) {
    // The lambdas keep the raw pointer and test this token before using it, so a deleted widget is
    // not dereferenced. Being weak, it does not prolong the token's life.
    std::weak_ptr<const void> life = w->LifeToken();
    return tweens.To<T>(
        w,
        [w, life, get]() -> T {
            // The zero value is harmless, since the setter drops writes once the token has
            // expired.
            if (life.expired()) return T{};
            return get(*w);
        },
        [w, life, set](T v) {
            if (!life.expired()) set(*w, v);
        },
        to, duration);
}

}  // namespace

Tween DOScale(TweenService& tweens, Widget* w, float to, float duration) {
    return DOScale(tweens, w, Vec3{to, to, to}, duration);
}

Tween DOScale(TweenService& tweens, Widget* w, Vec3 to, float duration) {
    return PropertyTween<Vec3>(
        tweens, w, [](Widget& x) { return x.localScale; }, [](Widget& x, Vec3 v) { x.localScale = v; }, to,
        duration);
}

Tween DOFade(TweenService& tweens, Widget* w, float to, float duration) {
    return PropertyTween<float>(
        tweens, w, [](Widget& x) { return x.alpha; }, [](Widget& x, float v) { x.alpha = v; }, to, duration);
}

Tween DOColor(TweenService& tweens, Widget* w, Color to, float duration) {
    // Tweened as a Vec4 with alpha included, so running this beside DOColorAlpha makes both write
    // color.a.
    return PropertyTween<Vec4>(
        tweens, w, [](Widget& x) { return x.color; }, [](Widget& x, Vec4 v) { x.color = v; }, to, duration);
}

Tween DOColorAlpha(TweenService& tweens, Widget* w, float to, float duration) {
    return PropertyTween<float>(
        tweens, w, [](Widget& x) { return x.color.a; }, [](Widget& x, float v) { x.color.a = v; }, to,
        duration);
}

Tween DOFillAmount(TweenService& tweens, Image* image, float to, float duration) {
    return PropertyTween<float>(
        tweens, image, [](Image& x) { return x.FillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); },
        to, duration);
}

Tween DOAnchorPos(TweenService& tweens, Widget* w, Vec2 to, float duration) {
    return PropertyTween<Vec2>(
        tweens, w, [](Widget& x) { return x.anchoredPosition; },
        [](Widget& x, Vec2 v) { x.anchoredPosition = v; }, to, duration);
}

// Writes x alone, so a DOAnchorPosY tween can run on the same widget at the same time.
Tween DOAnchorPosX(TweenService& tweens, Widget* w, float to, float duration) {
    return PropertyTween<float>(
        tweens, w, [](Widget& x) { return x.anchoredPosition.x; },
        [](Widget& x, float v) { x.anchoredPosition.x = v; }, to, duration);
}

Tween DOAnchorPosY(TweenService& tweens, Widget* w, float to, float duration) {
    return PropertyTween<float>(
        tweens, w, [](Widget& x) { return x.anchoredPosition.y; },
        [](Widget& x, float v) { x.anchoredPosition.y = v; }, to, duration);
}

Tween DOSizeDelta(TweenService& tweens, Widget* w, Vec2 to, float duration) {
    return PropertyTween<Vec2>(
        tweens, w, [](Widget& x) { return x.sizeDelta; }, [](Widget& x, Vec2 v) { x.sizeDelta = v; }, to,
        duration);
}

Tween DORotate(TweenService& tweens, Widget* w, float to, float duration) {
    return PropertyTween<float>(
        tweens, w, [](Widget& x) { return x.rotation; }, [](Widget& x, float v) { x.rotation = v; }, to,
        duration);
}

Tween DOPunchScale(TweenService& tweens, Widget* w, Vec3 punch, float duration, int vibrato) {
    std::weak_ptr<const void> life = w->LifeToken();
    // Shared by the step and the start callback, so the base read at the start reaches the step.
    auto base = std::make_shared<Vec3>(w->localScale);
    const float swings = static_cast<float>(vibrato < 1 ? 1 : vibrato);
    Tween t = tweens.Value<float>(w, 0.0f, 1.0f, duration, [w, life, base, punch, swings](float p) {
        if (life.expired()) return;
        // With 10 swings, p = 0.05 gives sin(pi/2) * 0.95 = 0.95 of the punch, and p = 0.15 gives
        // -0.85. At p = 1 the second factor is 0, which restores the base exactly.
        float wave = std::sin(p * swings * 3.14159265358979f) * (1.0f - p);
        w->localScale = *base + punch * wave;
    });
    // Linear easing keeps the swings evenly spaced in time.
    t.SetEase(Ease::Linear).OnStart([w, life, base] {
        if (!life.expired()) *base = w->localScale;
    });
    return t;
}

}  // namespace lw
