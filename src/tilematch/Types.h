#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

// ---- Levels and faces -------------------------------------------------------------------------

// Difficulty of one play of a level; indexes `LevelData::maxCardValues`.
enum class LevelMode { Easy = 0, Medium = 1, Hard = 2 };

inline constexpr int kLevelModeCount = 3;

// The enumerator's name ("Easy", "Medium", "Hard"), used in log lines.
constexpr std::string_view LevelModeName(LevelMode mode) {
    switch (mode) {
        case LevelMode::Easy:
            return "Easy";
        case LevelMode::Medium:
            return "Medium";
        case LevelMode::Hard:
            return "Hard";
    }
    return "Unknown";
}

// A text resource: its resource name (a path relative to the content folder, used in messages)
// and its whole text.
struct TextAsset {
    std::string name;
    std::string text;
};

// Face-group map of a board: card kind (2 to 6) -> group number (0, 1, … in order of first
// appearance). Built by the board, read by the face dealing.
using FaceGroupMap = std::map<int, int>;

// Raised for level content that cannot be used: a map that cannot be decoded, a missing level
// table, a face catalogue that cannot be read, a deal that would leave cards without a valid face.
// The message names the file (and the cell or key) and says what is wrong.
class LevelContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An 8-bit RGBA colour of a face's tile or ink.
struct FaceColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const FaceColor&) const = default;
};

// One card face: its picture (a sprite name of the game's picture sheet, drawn on the card's tile),
// and the older drawing keys of a glyph of the icon font (its name and Unicode code point) in
// `ink` on a rounded tile of colour `tile` with an outline `shape` behind it.
struct FaceSprite {
    std::string name;  // unique within the catalogue, e.g. "anchor"
    std::string glyphName;
    std::uint32_t glyph = 0;  // code point in the icon font
    std::string shape;        // one of FaceCatalogue::kShapes
    FaceColor tile;
    FaceColor ink;
    std::string picture;  // sprite name; empty: "face_" + name

    // The sprite drawn for the face: `picture`, or "face_" + name when it has none. A name the
    // picture sheet lacks is drawn as a lettered stand-in tile, so shipped faces must all be in it.
    std::string PictureName() const { return picture.empty() ? "face_" + name : picture; }
};

// ---- Board --------------------------------------------------------------------------------------

// Whether a card lies on a board cell (a cell whose card is in the holder is Empty).
enum class CardGridNodeStatus { Empty = 0, HasCard = 1 };

// Where a card is: on the board, in the holder, or matched and gone.
enum class CardStatus : std::uint8_t { InGame = 0, InHolder = 1, Removed = 2 };

// Outcome of one pick (AddCardToHolderCommand1::GetResult).
enum class ResultState { CardAddedGameContinue = 0, CardAddedGameOver = 1, CardMerged = 2 };

}  // namespace lw
