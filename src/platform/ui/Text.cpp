/*
 * Fills in a label's name, text and size, and keeps it out of hit tests.
 */
#include "platform/ui/Text.h"

namespace lw {

Text::Text(std::string widgetName, std::string content, float pointSize)
    : Widget(std::move(widgetName)), text(std::move(content)), fontSize(pointSize) {
    raycastTarget = false;
}

}  // namespace lw
