#pragma once
// Limits on the shape of JSON text read from outside the program (saved records, levels, maps,
// faces, scene data), checked on the text itself before any JSON value is built: a value nested
// too deep would overflow the stack when it is copied or destroyed, and a short text of many
// tiny values (ten million "{}" in 30 MB) would take gigabytes once built. The scan is one pass
// over the bytes with no allocation; it does not judge whether the text is valid JSON (the
// parser does that afterwards) and gives the same answer for any text, valid or not.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

struct JsonTextLimits {
    // Arrays and objects inside each other.
    int maxDepth = 64;
    // The whole text.
    std::size_t maxBytes = 64u << 20;
    // One string (key or value), counted in bytes of its written form.
    std::size_t maxStringBytes = 1u << 20;
    // Elements of one array or members of one object.
    std::size_t maxElements = 1u << 20;
    // Arrays, objects and elements in the whole text.
    std::size_t maxValues = 4u << 20;

    // A saved record of the game: far above anything the game writes (a long game's record is a
    // few kilobytes, its longest list the missions), far below what could hurt.
    static JsonTextLimits SavedRecord();
    // A content file (levels, maps, faces, scene data, models).
    static JsonTextLimits Content();
};

// The first limit `text` goes beyond, in words that can follow the file's name ("nests arrays
// and objects deeper than 64 levels (at byte 1234)"), or nullopt when the text is within them.
std::optional<std::string> JsonTextProblem(std::string_view text, const JsonTextLimits& limits);

// For the readers of content files: throws std::runtime_error "<file>: <problem>" when `text`
// goes beyond JsonTextLimits::Content().
void CheckContentJson(std::string_view file, std::string_view text);

}  // namespace lw
