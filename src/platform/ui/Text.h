#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

// A label: UTF-8 text drawn inside the rect at `fontSize` canvas units, coloured by `color`,
// placed by `alignment`, wrapped at the rect's width when `wrap` is set (else one line per '\n').
// Labels are not raycast targets by default, so a press on a button's label reaches the button.
class Text : public Widget {
public:
    explicit Text(std::string widgetName, std::string content = {}, float pointSize = 32.0f);

    std::string text;
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;
    bool bold = false;
    // A picture drawn in its own colours just before the first line, a little taller than
    // a capital letter (a price's coin: "<coin> 3.1"); the line moves over to make room.
    std::string inlineIcon;
};

}  // namespace lw
