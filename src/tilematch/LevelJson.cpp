/*
 * Turns level text into JSON in two steps, a check against the content limits and then the parse,
 * and reports failures of either as LevelContentError.
 */
#include "tilematch/LevelJson.h"

#include <string>

#include "platform/store/JsonTextLimits.h"
#include "tilematch/Types.h"

namespace lw {

nlohmann::ordered_json ParseLevelJson(std::string_view text, std::string_view source) {
    using Json = nlohmann::ordered_json;
    // Checked before parsing, so text that is too deep or too long never reaches the parser.
    if (auto problem = JsonTextProblem(text, JsonTextLimits::Content()))
        throw LevelContentError(std::string(source) + ": " + *problem);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw LevelContentError(std::string(source) + ": not valid JSON (byte " + std::to_string(e.byte) +
                                ")");
    } catch (const Json::exception& e) {
        // The reader's own words after its "[json.exception…] " tag, e.g. "number overflow parsing '1e999'".
        std::string what = e.what();
        // Keeps what follows the tag: "[x] number overflow" becomes "number overflow". Without a
        // tag the text stays whole.
        if (const std::size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
        throw LevelContentError(std::string(source) + ": a number is beyond the range of a double (" + what +
                                ")");
    }
}

}  // namespace lw
