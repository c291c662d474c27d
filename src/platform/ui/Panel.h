#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

// A plain rectangle: `color` is its background (fully transparent draws nothing) and an optional
// sprite, drawn stretched over the rect. Screens build their backgrounds and groups from panels.
class Panel : public Widget {
public:
    explicit Panel(std::string widgetName, Color background = {1.0f, 1.0f, 1.0f, 1.0f},
                   std::string spriteName = {});

    std::string sprite;  // empty: a flat colour
};

}  // namespace lw
