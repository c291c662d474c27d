#pragma once
// Setters for the widget references a screen keeps, each of which may be unset (a scene built
// without that widget, a test's trimmed layout): an unset one is skipped.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw::ui {

inline void Show(Widget* w, bool shown) {
    if (w) w->SetActive(shown);
}
// Leaves the text alone when it already reads `value`.
inline void SetText(Text* t, const std::string& value) {
    if (t && t->text != value) t->text = value;
}
inline void SetInteractable(Button* b, bool on) {
    if (b) b->SetInteractable(on);
}
inline void SetSprite(Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}
inline void SetFill(Image* image, float amount) {
    if (image) image->SetFillAmount(amount);
}

}  // namespace lw::ui
