#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace lw {

// Parses the text of a level file (a Tiled map, the level catalogue, the face catalogue).
// Throws LevelContentError naming `source`: for text that is not JSON (with the byte where it
// goes wrong), for a number beyond the range of a double ("1e999") and for text beyond the
// content limits of JsonTextLimits (too deep, too long, too many values), never anything else.
nlohmann::ordered_json ParseLevelJson(std::string_view text, std::string_view source);

}  // namespace lw
