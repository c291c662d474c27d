#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class Font;

// Paints the sprites that widgets and world sprites name, in code, as straight-alpha RGBA images
// of `size` × `size` pixels: "icon_cash" a gold coin with a rim, "icon_gem" a blue diamond,
// "icon_bizcoin" an amber square coin, kShadow a soft round shadow, names ending in "_on" / "_off"
// the two states of a switch (a green tile with a tick, a grey one with a cross), and any other
// name a rounded tile in a colour picked from the name, with the name's first letter (after an "icon_"
// prefix) in white. Edges are anti-aliased. Pure: a name always gives the same picture.
class IconPainter {
public:
    static constexpr const char* kShadow = "__shadow";

    // `font` draws the letters of unknown names; without one the tile is plain.
    explicit IconPainter(const Font* font) : font_(font) {}

    std::vector<std::uint8_t> Paint(const std::string& name, int size) const;
    // The letter shown for an unknown name: its first letter or digit, upper-cased ('?' for none).
    static char32_t LetterFor(const std::string& name);

private:
    const Font* font_;
};

}  // namespace lw
