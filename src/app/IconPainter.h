#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class Font;
class PictureSheet;

// Makes the sprites that widgets and world sprites name, as straight-alpha RGBA images of
// `size` × `size` pixels: a name the picture sheet has is its picture; otherwise it is painted in code:
// "icon_cash" a gold coin with a rim, "icon_gem" a blue diamond, "icon_bizcoin" an amber square coin, kShadow
// a soft round shadow, kDisc a white disc (its quarters round the panels' corners), "card_tile" a puzzle
// card from above (soft shadow, darker edge, lighter face), "tile_face" a white rounded square and
// "tile_shadow" its soft shadow (tinted where drawn), "spark" a soft round glow, names ending in "_on" /
// "_off" the two states of a switch (a green tile with a tick, a grey one with a cross), and any other name
// a rounded tile in a colour picked from the name, with the name's first letter (after an "icon_" prefix) in
// white. Edges are anti-aliased. Pure: a name always gives the same picture.
class IconPainter {
public:
    static constexpr const char* kShadow = "__shadow";
    // A solid white disc filling the picture: its quarters are the corners of rounded panels.
    static constexpr const char* kDisc = "__disc";

    // `font` draws the letters of unknown names; without one the tile is plain. `pictures`, when
    // given, must outlive the painter.
    explicit IconPainter(const Font* font, const PictureSheet* pictures = nullptr)
        : font_(font), pictures_(pictures) {}

    std::vector<std::uint8_t> Paint(const std::string& name, int size) const;
    // The letter shown for an unknown name: its first letter or digit, upper-cased ('?' for none).
    static char32_t LetterFor(const std::string& name);

private:
    const Font* font_;
    const PictureSheet* pictures_;
};

}  // namespace lw
