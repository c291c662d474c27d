/*
 * Keeps a value within a range and shows it by stretching a child image over part of the slider.
 * Setters and pointer input all end in Set, which clamps, rounds if asked, updates the fill and
 * then notifies. Pointer positions become a fraction along `direction`, and UpdateFill turns the
 * value's fraction back into anchors for the same direction.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace lw {

Slider::Slider(std::string widgetName, float minV, float maxV, float startValue)
    : Widget(std::move(widgetName)) {
    raycastTarget = true;
    fill = AddChild<Image>("Fill");
    // Presses on the filled part must hit the slider, not its child.
    fill->raycastTarget = false;
    fill->sizeDelta = {0.0f, 0.0f};
    SetRange(minV, maxV);
    Set(startValue, false);
    // Set returns early when the start value equals the current one, which would leave the fill
    // without its anchors.
    UpdateFill();
}

void Slider::SetRange(float minV, float maxV) {
    // Keeps minValue <= maxValue, which the clamp in Set relies on.
    if (minV > maxV) std::swap(minV, maxV);
    minValue = minV;
    maxValue = maxV;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    Set(value, true);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue <= minValue) return 0.0f;
    return (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
    Set(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue), true);
}

void Slider::Set(float v, bool notify) {
    // NaN passes through clamp and never equals the stored value, so it would be kept and
    // announced.
    if (std::isnan(v)) return;
    v = std::clamp(v, minValue, maxValue);
    // Rounding can leave a range with fractional limits: with 0.4..2.6, an input of 2.6 rounds to
    // 3 and is brought back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(minValue), std::floor(maxValue));
    if (v == value) return;
    value = v;
    UpdateFill();
    // Comes last, so listeners see the new value and fill already in place.
    if (notify) onValueChanged.Invoke(value);
}

void Slider::UpdateFill() {
    float t = NormalizedValue();
    switch (direction) {
        case SliderDirection::LeftToRight:
            fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
            break;
        case SliderDirection::RightToLeft:
            // The fill grows from the right edge: at t = 0.25 it spans 0.75 to 1.
            fill->SetAnchors({1.0f - t, 0.0f}, {1.0f, 1.0f});
            break;
        case SliderDirection::BottomToTop:
            fill->SetAnchors({0.0f, 0.0f}, {1.0f, t});
            break;
        case SliderDirection::TopToBottom:
            fill->SetAnchors({0.0f, 1.0f - t}, {1.0f, 1.0f});
            break;
    }
}

void Slider::OnLayout() { UpdateFill(); }

void Slider::SetFromScreenPoint(Vec2 screenPoint) {
    Rect r = LocalRect();
    Vec2 p = ScreenToLocal(screenPoint);
    if (std::isnan(p.x)) return;
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
        case SliderDirection::RightToLeft:
            if (r.width <= 0.0f) return;
            // May fall outside 0..1 when the pointer is dragged past an end; SetNormalizedValue
            // clamps it.
            t = (p.x - r.Left()) / r.width;
            if (direction == SliderDirection::RightToLeft) t = 1.0f - t;
            break;
        case SliderDirection::BottomToTop:
        case SliderDirection::TopToBottom:
            if (r.height <= 0.0f) return;
            // Local y points down, so the distance is measured up from the bottom: with height 200
            // and bottom at 100, a point at y 50 gives 0.25.
            t = (r.Bottom() - p.y) / r.height;
            if (direction == SliderDirection::TopToBottom) t = 1.0f - t;
            break;
    }
    SetNormalizedValue(t);
}

// The value jumps to the pressed point at once, without waiting for a drag.
void Slider::OnPointerDown(const PointerEvent& e) {
    if (interactable) SetFromScreenPoint(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (interactable) SetFromScreenPoint(e.position);
}

}  // namespace lw
