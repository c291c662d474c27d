#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tilematch/SpriteScriptableWrapper.h"

namespace lw {

// Reads the face catalogue (assets/tilematch/faces.json) into a SpriteScriptableWrapper:
//   {"font": "FontAwesome",
//    "normal":  [{"name": "apple", "picture": "face_apple", "glyphName": "fa-anchor", "glyph": "f13d",
//                 "shape": "circle", "tile": "#2e86de", "ink": "#ffffff"}, …],
//    "special": [{"id": 1000, "name": "gold-star", …same drawing keys…}, …]}
// Normal faces get the ids 0 to n − 1 by position; special ids must be unique and at least n, or
// special cards would match normal ones. "picture" names the face's picture in the game's picture
// sheet (assets/art/pictures.tsv; "face_" + name when left out); names and pictures must be
// unique. The glyph keys are the faces' older drawing as icon-font glyphs, kept for the level
// tools; each face must still differ from every other by glyph and by shape-and-colour.
// Stateless.
class FaceCatalogue {
public:
    static constexpr std::array<std::string_view, 8> kShapes = {"circle",   "square", "diamond", "hexagon",
                                                                "triangle", "star",   "shield",  "drop"};

    struct Result {
        SpriteScriptableWrapper faces;
        std::vector<std::string> errors;  // one line per problem, naming the source and the key
        bool ok() const { return errors.empty(); }
    };

    static Result Parse(std::string_view json, std::string_view source);
    // Parse, throwing LevelContentError with the first problem.
    static SpriteScriptableWrapper ParseOrThrow(std::string_view json, std::string_view source);
    static SpriteScriptableWrapper LoadFile(const std::filesystem::path& file);
};

}  // namespace lw
