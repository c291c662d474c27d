#pragma once
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace lw {

class Font;

// One glyph placed by the layout: the pen position on its line's baseline, in the box's frame
// (origin at the box's top-left corner, y down, pixels).
struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;
    float baseline = 0.0f;
};

// Lays a label out in a box: lines break at '\n' and, with `wrap`, before a word that would pass
// the box's width (a word longer than the whole width is broken between letters); each line is
// placed by the alignment horizontally and the block of lines vertically. Spaces are not placed.
// Text may overflow a box that is too small. Pure: the same input gives the same glyphs.
class TextLayout {
public:
    struct Line {
        std::u32string text;
        float width = 0.0f;
    };

    TextLayout(const Font& font, float pixelHeight) : font_(font), px_(pixelHeight) {}

    std::vector<Line> BreakLines(const std::u32string& text, float maxWidth, bool wrap) const;
    std::vector<PlacedGlyph> Place(const std::u32string& text, Vec2 box, TextAlignment alignment,
                                   bool wrap) const;
    float Width(const std::u32string& text) const;

private:
    const Font& font_;
    float px_;
};

}  // namespace lw
