/*
 * Starts an image with hit testing on and keeps its fill fraction within 0..1.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace lw {

Image::Image(std::string widgetName, std::string spriteName)
    : Widget(std::move(widgetName)), sprite(std::move(spriteName)) {
    raycastTarget = true;
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace lw
