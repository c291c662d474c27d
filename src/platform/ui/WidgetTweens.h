#pragma once
#include "platform/base/Ease.h"
#include "platform/base/Math.h"
#include "platform/base/Tween.h"
#include "platform/base/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

// Tweens of widget properties over the TweenService. Every tween has the widget as its target, so
// tweens.Kill(widget) stops them all. Each reads its start value when it starts (after any delay).
// A tween whose widget has been deleted meanwhile does nothing further (it checks the widget's
// LifeToken), so screens need not kill tweens before destroying their widgets.

namespace lw {

// localScale to (s, s, s) / to `to`.
Tween DOScale(TweenService& tweens, Widget* w, float to, float duration);
Tween DOScale(TweenService& tweens, Widget* w, Vec3 to, float duration);
// The subtree alpha multiplier (Widget::alpha).
Tween DOFade(TweenService& tweens, Widget* w, float to, float duration);
Tween DOColor(TweenService& tweens, Widget* w, Color to, float duration);
// Only the alpha of Widget::color.
Tween DOColorAlpha(TweenService& tweens, Widget* w, float to, float duration);
Tween DOFillAmount(TweenService& tweens, Image* image, float to, float duration);
Tween DOAnchorPos(TweenService& tweens, Widget* w, Vec2 to, float duration);
Tween DOAnchorPosX(TweenService& tweens, Widget* w, float to, float duration);
Tween DOAnchorPosY(TweenService& tweens, Widget* w, float to, float duration);
Tween DOSizeDelta(TweenService& tweens, Widget* w, Vec2 to, float duration);
// Widget::rotation, degrees.
Tween DORotate(TweenService& tweens, Widget* w, float to, float duration);
// Shakes localScale around its value at the start by up to `punch`, `vibrato` half-swings that die
// away linearly, and ends exactly on the start value.
Tween DOPunchScale(TweenService& tweens, Widget* w, Vec3 punch, float duration, int vibrato = 10);

}  // namespace lw
