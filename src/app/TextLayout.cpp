/*
 * Turns a string into positioned glyphs in two passes: BreakLines splits it into lines with their
 * measured widths, then Place uses those widths to align each line and the line count to align the
 * block. Width serves both the breaking and the alignment, so its sum of advances and kerning must
 * match the way Place moves the pen.
 */
#include "app/TextLayout.h"

#include "app/Font.h"

namespace lw {

float TextLayout::Width(const std::u32string& text) const {
    float w = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += font_.Advance(text[i], px_);
        if (i + 1 < text.size()) w += font_.Kerning(text[i], text[i + 1], px_);
    }
    return w;
}

// Each '\n' starts a new paragraph, so empty text gives one empty line and "a\n" gives two. A
// paragraph that fits, or any without wrap, stays one line.
std::vector<TextLayout::Line> TextLayout::BreakLines(const std::u32string& text, float maxWidth,
                                                     bool wrap) const {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        const std::u32string paragraph = text.substr(start, end == std::u32string::npos ? end : end - start);
        if (!wrap || Width(paragraph) <= maxWidth) {
            lines.push_back({paragraph, Width(paragraph)});
        } else {
            std::u32string current;
            std::size_t i = 0;
            // The <= gives a trailing space its last, empty word: "ab " keeps the space in its
            // line. The loop still ends, because the final word moves i to one past the size.
            while (i <= paragraph.size()) {
                std::size_t space = paragraph.find(U' ', i);
                if (space == std::u32string::npos) space = paragraph.size();
                std::u32string word = paragraph.substr(i, space - i);
                std::u32string candidate = current.empty() ? word : current + U" " + word;
                if (Width(candidate) <= maxWidth || (current.empty() && word.empty())) {
                    current = candidate;
                } else {
                    if (!current.empty()) lines.push_back({current, Width(current)});
                    current.clear();
                    // A word wider than the box is broken between letters.
                    while (Width(word) > maxWidth && word.size() > 1) {
                        // At least one letter is taken each time, so a box narrower than a letter
                        // cannot loop forever. With letters 10 wide, no kerning and a width of 25,
                        // "abcde" gives "ab" and "cd", and "e" stays to be joined by the next
                        // word.
                        std::size_t fit = 1;
                        while (fit < word.size() && Width(word.substr(0, fit + 1)) <= maxWidth) ++fit;
                        lines.push_back({word.substr(0, fit), Width(word.substr(0, fit))});
                        word.erase(0, fit);
                    }
                    current = word;
                }
                i = space + 1;
            }
            lines.push_back({current, Width(current)});
        }
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<PlacedGlyph> TextLayout::Place(const std::u32string& text, Vec2 box, TextAlignment alignment,
                                           bool wrap) const {
    const std::vector<Line> lines = BreakLines(text, box.x, wrap);
    const float lineHeight = font_.LineHeight(px_);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The alignment values run row by row: 5 gives column 2 and row 1, which is right and middle.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // top, middle, bottom
    // A block taller than the box gives a negative start: 60 in a box of 40, centred, begins at
    // -10 and overflows equally at both ends.
    float y = row == 0 ? 0.0f : row == 1 ? (box.y - blockHeight) * 0.5f : box.y - blockHeight;
    std::vector<PlacedGlyph> out;
    for (const Line& line : lines) {
        const float baseline = y + font_.Ascent(px_);
        float x = column == 0 ? 0.0f : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t c = line.text[i];
            if (c != U' ') out.push_back({c, x, baseline});
            x += font_.Advance(c, px_);
            if (i + 1 < line.text.size()) x += font_.Kerning(c, line.text[i + 1], px_);
        }
        y += lineHeight;
    }
    return out;
}

}  // namespace lw
