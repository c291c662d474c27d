/*
 * Turns the text of a face catalogue into the normal and special faces, and collects every problem
 * it meets instead of stopping at the first. Parse checks the overall structure, reads each entry
 * through ReadSprite, then compares the accepted faces with one another. The helpers report
 * failure through their return value, and ReadSprite also appends to the error list that Parse
 * hands down. LoadFile feeds ParseOrThrow, which turns a non-empty error list into an exception,
 * so callers of those two get faces only from a catalogue without errors.
 */
#include "tilematch/FaceCatalogue.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "tilematch/LevelJson.h"
#include "tilematch/LevelRepository.h"

namespace lw {
namespace {

using Json = nlohmann::ordered_json;

// The whole text must be hex digits: from_chars takes no "0x" prefix, and the end check rejects
// trailing characters, as in "f13g". Eight digits at most always fit the 32 bits.
bool ParseHex(std::string_view text, std::uint32_t& value) {
    if (text.empty() || text.size() > 8) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseColor(const Json& value, FaceColor& color) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    // The length is tested first, so text[0] exists when it is read; 7 and 9 count the '#'.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint32_t rgba = 0;
    if (!ParseHex(std::string_view(text).substr(1), rgba)) return false;
    // Six digits carry no alpha, so an opaque one is added: "#2e86de" reads as 0x002e86de and
    // becomes 0x2e86deff, which splits into 2e, 86, de and ff.
    if (text.size() == 7) rgba = (rgba << 8) | 0xFF;
    color = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
             static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    return true;
}

// Reads the drawing keys of one face; problems go to `errors` prefixed with `where`.
bool ReadSprite(const Json& face, const std::string& where, FaceSprite& sprite,
                std::vector<std::string>& errors) {
    // The list may already hold problems of earlier faces, so success means that it has not grown,
    // not that it is empty.
    const std::size_t before = errors.size();
    // A missing key, a value of another type and an empty string give the same error. On failure
    // `out` is left as it was, so the glyph and shape checks below see an empty string and don't
    // report the same key twice.
    auto text = [&](const char* key, std::string& out) {
        auto it = face.find(key);
        if (it == face.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            errors.push_back(where + ": \"" + key + "\" must be a non-empty text");
        } else {
            out = *it;
        }
    };
    text("name", sprite.name);
    // The face's picture in the game's picture sheet; without one, "face_" + name.
    if (auto it = face.find("picture"); it != face.end()) {
        if (it->is_string() && !it->get_ref<const std::string&>().empty()) {
            sprite.picture = *it;
        } else {
            errors.push_back(where + ": \"picture\" must be a non-empty text");
        }
    }
    text("glyphName", sprite.glyphName);
    std::string glyph;
    text("glyph", glyph);
    // "f13d" becomes 0xf13d. Zero and values above 0x10FFFF, the last Unicode code point, are
    // refused even though they parse.
    if (!glyph.empty() && (!ParseHex(glyph, sprite.glyph) || sprite.glyph == 0 || sprite.glyph > 0x10FFFF)) {
        errors.push_back(where + ": \"glyph\" \"" + glyph + "\" is not a hexadecimal code point");
    }
    text("shape", sprite.shape);
    if (!sprite.shape.empty() && std::find(FaceCatalogue::kShapes.begin(), FaceCatalogue::kShapes.end(),
                                           sprite.shape) == FaceCatalogue::kShapes.end()) {
        errors.push_back(where + ": \"shape\" \"" + sprite.shape + "\" is not a known shape");
    }
    for (auto [key, color] : {std::pair{"tile", &sprite.tile}, std::pair{"ink", &sprite.ink}}) {
        auto it = face.find(key);
        if (it == face.end() || !ParseColor(*it, *color)) {
            errors.push_back(where + ": \"" + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
    }
    return errors.size() == before;
}

}  // namespace

FaceCatalogue::Result FaceCatalogue::Parse(std::string_view json, std::string_view source) {
    Result result;
    auto& errors = result.errors;
    const std::string src(source);
    Json root;
    try {
        root = ParseLevelJson(json, source);
    } catch (const LevelContentError& e) {
        // Without a parsed document there is nothing further to check, so this is the only error
        // returned.
        errors.push_back(e.what());
        return result;
    }
    if (!root.is_object()) {
        errors.push_back(src + ": the face catalogue is not a JSON object");
        return result;
    }
    // The returned pointer refers into `root`, which must stay unchanged while the lists are read.
    auto list = [&](const char* key) -> const Json* {
        auto it = root.find(key);
        if (it == root.end() || !it->is_array()) {
            errors.push_back(src + ": no \"" + key + "\" array");
            return nullptr;
        }
        return &*it;
    };
    const Json* normal = list("normal");
    const Json* special = list("special");
    // Both lists are looked up before this test, so a catalogue lacking both reports both.
    if (!normal || !special) return result;

    SpriteScriptableWrapper& faces = result.faces;
    for (std::size_t i = 0; i < normal->size(); ++i) {
        const std::string where = src + ": normal[" + std::to_string(i) + "]";
        FaceSprite sprite;
        if (!(*normal)[i].is_object()) {
            errors.push_back(where + " is not an object");
        } else if (ReadSprite((*normal)[i], where, sprite, errors)) {
            // A face with problems is left out, which shifts the positions of those after it; the
            // error recorded with it marks the result as not ok.
            faces.sprites.push_back(std::move(sprite));
        }
    }
    // Counted from the JSON array, not from the faces accepted, so one bad normal face doesn't
    // lower the limit for special ids. With 12 entries the smallest special id is 12.
    const int normalCount = static_cast<int>(normal->size());
    std::vector<int> specialIds;
    for (std::size_t i = 0; i < special->size(); ++i) {
        const std::string where = src + ": special[" + std::to_string(i) + "]";
        const Json& face = (*special)[i];
        FaceSprite sprite;
        if (!face.is_object()) {
            errors.push_back(where + " is not an object");
            continue;
        }
        auto id = face.find("id");
        // The type is tested before the value is read. The upper limit makes the later get<int>()
        // lossless.
        if (id == face.end() || !id->is_number_integer() || id->get<std::int64_t>() < normalCount ||
            id->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            errors.push_back(where + ": \"id\" must be a whole number of at least " +
                             std::to_string(normalCount) + " (the normal faces use 0 to " +
                             std::to_string(normalCount - 1) + ")");
            continue;
        }
        if (ReadSprite(face, where, sprite, errors)) {
            faces.specialSprites.push_back(std::move(sprite));
            // Pushed together with the sprite, so index i means the same face in both lists.
            specialIds.push_back(id->get<int>());
        }
    }
    // The cards point at elements of specialSprites, so they are made only once that list is
    // complete; growing it later could relocate the elements and leave the pointers dangling.
    for (std::size_t i = 0; i < specialIds.size(); ++i) {
        faces.specialCards.push_back({&faces.specialSprites[i], specialIds[i], false});
    }

    // Every face must be told apart by its glyph and by its outline and colour, not by colour alone.
    std::set<std::string> names;
    std::set<std::string> pictures;
    std::set<std::uint32_t> glyphs;
    std::set<std::tuple<std::string, std::uint8_t, std::uint8_t, std::uint8_t>> looks;
    std::set<int> ids;
    // The sets are shared by both kinds, so a special face can't reuse the name, picture, glyph or
    // look of a normal one. insert().second is false when the value was already there. A look is
    // the shape plus red, green and blue; tiles that differ only in alpha, or faces that differ
    // only in ink, count as the same.
    auto checkUnique = [&](const FaceSprite& sprite, const std::string& kind) {
        if (!names.insert(sprite.name).second)
            errors.push_back(src + ": face name \"" + sprite.name + "\" repeats");
        if (!pictures.insert(sprite.PictureName()).second)
            errors.push_back(src + ": " + kind + " face \"" + sprite.name +
                             "\" repeats the picture of another face");
        if (!glyphs.insert(sprite.glyph).second) {
            errors.push_back(src + ": " + kind + " face \"" + sprite.name +
                             "\" repeats the glyph of another face");
        }
        if (!looks.insert({sprite.shape, sprite.tile.r, sprite.tile.g, sprite.tile.b}).second) {
            errors.push_back(src + ": " + kind + " face \"" + sprite.name +
                             "\" repeats the shape and tile colour of another face");
        }
    };
    for (const FaceSprite& sprite : faces.sprites) checkUnique(sprite, "normal");
    for (std::size_t i = 0; i < faces.specialCards.size(); ++i) {
        checkUnique(faces.specialSprites[i], "special");
        if (!ids.insert(faces.specialCards[i].id).second) {
            errors.push_back(src + ": special id " + std::to_string(faces.specialCards[i].id) + " repeats");
        }
    }
    return result;
}

SpriteScriptableWrapper FaceCatalogue::ParseOrThrow(std::string_view json, std::string_view source) {
    Result result = Parse(json, source);
    // Not being ok means that at least one error exists, so front() is valid; the remaining errors
    // are dropped.
    if (!result.ok()) throw LevelContentError(result.errors.front());
    return std::move(result.faces);
}

SpriteScriptableWrapper FaceCatalogue::LoadFile(const std::filesystem::path& file) {
    // The path serves as the source name, so each message says which file it concerns.
    return ParseOrThrow(LevelRepository::ReadTextFile(file), file.string());
}

}  // namespace lw
