/*
 * Scans raw JSON text once, byte by byte, and reports the first limit it exceeds, so a caller can
 * refuse it before parsing. The two presets supply the limits, and the throwing wrapper uses the
 * content preset. Every comparison lets a text that exactly meets its limit pass.
 */
#include "platform/store/JsonTextLimits.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace lw {

JsonTextLimits JsonTextLimits::SavedRecord() {
    JsonTextLimits limits;
    limits.maxDepth = 32;
    limits.maxBytes = 4u << 20;
    limits.maxStringBytes = 64u << 10;
    limits.maxElements = 10000;
    limits.maxValues = 200000;
    return limits;
}

// Depth, string and element limits equal the struct's defaults; total bytes and values are half of
// them.
JsonTextLimits JsonTextLimits::Content() {
    JsonTextLimits limits;
    limits.maxDepth = 64;
    limits.maxBytes = 32u << 20;
    limits.maxStringBytes = 1u << 20;
    limits.maxElements = 1u << 20;
    limits.maxValues = 2u << 20;
    return limits;
}

namespace {

std::string At(std::size_t byte) { return " (at byte " + std::to_string(byte) + ")"; }

}  // namespace

std::optional<std::string> JsonTextProblem(std::string_view text, const JsonTextLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return "is " + std::to_string(text.size()) + " bytes long, more than the " +
               std::to_string(limits.maxBytes) + " allowed";
    }
    // Elements so far in each open array or object; the depth limit bounds the stack.
    constexpr int kStackSize = 256;
    // Depth is used as an index into the counters, so it must stay below 256: a limit of 300 acts
    // as 255.
    const int maxDepth = limits.maxDepth < kStackSize ? limits.maxDepth : kStackSize - 1;
    std::array<std::size_t, kStackSize> elements{};
    int depth = 0;
    std::size_t values = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Strings are skipped whole, so brackets and commas inside them are not counted.
        if (c == '"') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the escaped character, so \" does not end the string; an escape
                // counts with its backslash, so \n is two bytes.
                if (text[i] == '\\') ++i;
            }
            if (i - start - 1 > limits.maxStringBytes) {
                return "holds a text of more than " + std::to_string(limits.maxStringBytes) + " bytes" +
                       At(start);
            }
            continue;
        }
        if (c == '[' || c == '{') {
            if (depth >= maxDepth) {
                return "nests arrays and objects deeper than " + std::to_string(maxDepth) + " levels" + At(i);
            }
            ++depth;
            // A closed sibling at this depth leaves its count behind, as in [[1,2],[3]], so the
            // slot starts again at zero.
            elements[static_cast<std::size_t>(depth)] = 0;
            if (++values > limits.maxValues) {
                return "holds more than " + std::to_string(limits.maxValues) + " values" + At(i);
            }
            // An element is counted when its first character is met, so "[]" holds none.
            std::size_t j = i + 1;
            while (j < text.size() &&
                   (text[j] == ' ' || text[j] == '\n' || text[j] == '\r' || text[j] == '\t'))
                ++j;
            if (j < text.size() && text[j] != ']' && text[j] != '}')
                elements[static_cast<std::size_t>(depth)] = 1;
        } else if (c == ']' || c == '}') {
            // Either bracket closes either kind, and a stray one at depth 0 is ignored, which
            // keeps the index from going negative.
            if (depth > 0) --depth;
        } else if (c == ',' && depth > 0) {
            std::size_t& count = elements[static_cast<std::size_t>(depth)];
            // Each comma announces one more element: [1,2,3] starts at 1 and reaches 3, while
            // values gets 1 for the bracket and 2 for the commas.
            if (++count > limits.maxElements) {
                return "holds a list of more than " + std::to_string(limits.maxElements) + " elements" +
                       At(i);
            }
            if (++values > limits.maxValues) {
                return "holds more than " + std::to_string(limits.maxValues) + " values" + At(i);
            }
        }
    }
    return std::nullopt;
}

void CheckContentJson(std::string_view file, std::string_view text) {
    if (auto problem = JsonTextProblem(text, JsonTextLimits::Content()))
        throw std::runtime_error(std::string(file) + ": " + *problem);
}

}  // namespace lw
