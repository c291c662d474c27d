/*
 * Starts a panel with hit testing on, so it stops pointers from reaching the world.
 */
#include "platform/ui/Panel.h"

namespace lw {

Panel::Panel(std::string widgetName, Color background, std::string spriteName)
    : Widget(std::move(widgetName)), sprite(std::move(spriteName)) {
    raycastTarget = true;
    color = background;
}

}  // namespace lw
