/*
 * Turns pointer calls into press, release and click events and picks the draw color. A release
 * counts only while pressed is set, whereas clickArmed outlives the release so that a click
 * arriving after it still fires.
 */
#include "platform/ui/Button.h"

namespace lw {

Button::Button(std::string widgetName, std::string spriteName)
    : Widget(std::move(widgetName)), sprite(std::move(spriteName)) {
    raycastTarget = true;
}

void Button::SetInteractable(bool on) {
    interactable = on;
    if (!on) clickArmed = false;
    if (!on && pressed) {
        // Cleared before the event, so a handler sees the button as released.
        pressed = false;
        onRelease.Invoke();
    }
}

Color Button::DrawColor() const {
    if (!interactable && disabledColor) {
        Color c = *disabledColor;
        c.a *= EffectiveAlpha();
        return c;
    }
    Color c = Widget::DrawColor();
    if (!interactable) return c * disabledTint;
    if (pressed) return c * pressedTint;
    return c;
}

void Button::OnPointerDown(const PointerEvent&) {
    // A press on a disabled button disarms it, so enabling it before the release gives no click.
    clickArmed = interactable;
    if (!interactable) return;
    pressed = true;
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (!pressed) return;
    pressed = false;
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!clickArmed || !interactable) return;
    clickArmed = false;
    onClick.Invoke();
}

}  // namespace lw
