#pragma once
#include <optional>
#include <string>

#include "platform/base/Event.h"
#include "platform/ui/Widget.h"

namespace lw {

// A pressable rect (drawn like an Image: `sprite` tinted by `color`). A press on it raises
// onPress; the matching release raises onRelease; a click (onClick) follows a release over the
// button after a press on it, unless the press was lost on the way (the pointer was dragged far
// enough for a scroll view or slider around the button to take it over, the button turned inactive,
// or the pointer was released elsewhere). A button that is not interactable raises none of its
// events but still takes the press (it is a raycast target like any other).
//
// The renderer draws DrawColor(): `color` times `pressedTint` while pressed, times `disabledTint`
// while not interactable, or `disabledColor` instead when one is set (a control that has its own
// look for "locked"). Owned by its parent widget; handlers are owned by whoever subscribed.
class Button : public Widget {
public:
    explicit Button(std::string widgetName, std::string spriteName = {});

    std::string sprite;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    std::optional<Color> disabledColor;

    Event<> onPress;
    Event<> onRelease;
    Event<> onClick;

    bool IsInteractable() const { return interactable; }
    // Turning a pressed button non-interactable ends the press at once (onRelease fires, no click).
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed; }

    Color DrawColor() const override;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool interactable = true;
    bool pressed = false;
    bool clickArmed = false;  // pressed while interactable and not disabled since
};

}  // namespace lw
