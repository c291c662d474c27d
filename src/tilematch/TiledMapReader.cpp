/*
 * Turns the text of one sub-level map into a TiledMap, collecting readable problems instead of
 * stopping at the first where it can. Read parses the text, walks the "layers" array and hands
 * tile layers to ReadTileLayer, which checks size, format and cell count before it looks at a
 * single cell. A layer joins the result when it decoded without an error, so a result with errors
 * may still carry other layers. ReadOrThrow wraps Read for callers that want an exception. Nothing
 * is kept between calls.
 */
#include "tilematch/TiledMapReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "tilematch/LevelJson.h"
#include "tilematch/Types.h"

namespace lw {
namespace {

using Json = nlohmann::ordered_json;

// Tiled keeps the flip and rotation flags in the top three bits of a GID.
constexpr std::uint64_t kFlagBits = 0xE0000000u;
// Unsigned values above 32 bits are refused before the flag test, so a huge number is reported as
// too large and not as a flipped tile.
constexpr std::uint64_t kMaxGidWord = 0xFFFFFFFFu;
// Bad cells reported per layer before the rest are summarised in one line.
constexpr int kMaxCellErrorsPerLayer = 10;

std::string LayerLabel(std::string_view source, std::size_t index, const std::string& name) {
    return std::string(source) + ": layer " + std::to_string(index) + " \"" + name + "\"";
}

// The JSON parser stores non-negative whole numbers as unsigned, so the value is capped at 2^40
// before the cast: one above the signed 64-bit range would otherwise turn negative. The cap is far
// over the tile limit, so such a size still fails as too many tiles.
bool ReadSize(const Json& layer, const char* key, std::int64_t& value) {
    auto it = layer.find(key);
    if (it == layer.end() || !it->is_number_integer()) return false;
    value = it->is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                           it->get<std::uint64_t>(), std::uint64_t{1} << 40))
                                     : it->get<std::int64_t>();
    return value > 0;
}

// Decodes one tile layer into `out`; returns false (with errors appended) when it cannot be used.
bool ReadTileLayer(const Json& layer, const std::string& label, TiledMap::TileLayer& out,
                   std::vector<std::string>& errors) {
    std::int64_t width = 0, height = 0;
    if (!ReadSize(layer, "width", width) || !ReadSize(layer, "height", height)) {
        errors.push_back(label + ": \"width\" and \"height\" must be whole numbers above 0");
        return false;
    }
    // Dividing keeps the product from overflowing. With height 300 the quotient is 65536 / 300 =
    // 218, so width 300 is refused; 256 x 256 just passes. Past this test width * height is at
    // most 65536, which also makes the casts to int below lossless.
    if (width > TiledMapReader::kMaxLayerTiles / height) {
        errors.push_back(label + ": width " + std::to_string(width) + " x height " + std::to_string(height) +
                         " is too many tiles (at most " + std::to_string(TiledMapReader::kMaxLayerTiles) +
                         ")");
        return false;
    }
    if (auto enc = layer.find("encoding"); enc != layer.end() && !(enc->is_string() && *enc == "csv")) {
        errors.push_back(label + ": the layer is base64-encoded; save it with the tile layer format \"CSV\"");
        return false;
    }
    if (auto comp = layer.find("compression"); comp != layer.end() && !(comp->is_string() && *comp == "")) {
        errors.push_back(label + ": the layer is compressed; save it with the tile layer format \"CSV\"");
        return false;
    }
    auto data = layer.find("data");
    if (data == layer.end()) {
        errors.push_back(label + (layer.contains("chunks") ? ": infinite maps are not supported; turn off "
                                                             "\"Infinite\" in the map properties"
                                                           : ": no \"data\" array"));
        return false;
    }
    if (!data->is_array()) {
        errors.push_back(label +
                         ": \"data\" is not an array of tile ids (a base64 layer? save it as \"CSV\")");
        return false;
    }
    // TileLayer::At indexes without a bounds check and relies on this exact match.
    if (static_cast<std::int64_t>(data->size()) != width * height) {
        errors.push_back(label + ": \"data\" holds " + std::to_string(data->size()) +
                         " tile ids, but width " + std::to_string(width) + " x height " +
                         std::to_string(height) + " needs " + std::to_string(width * height));
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.data.assign(data->size(), 0);
    int bad = 0;
    for (std::size_t i = 0; i < data->size(); ++i) {
        const Json& v = (*data)[i];
        std::string problem;
        if (!v.is_number_integer()) {
            problem = "is not a whole number";
        } else if (v.is_number_unsigned() ? v.get<std::uint64_t>() > kMaxGidWord
                                          : v.get<std::int64_t>() < 0) {
            problem = v.is_number_unsigned() ? "is too large for a tile id" : "is negative";
        } else if (v.get<std::uint64_t>() & kFlagBits) {
            problem = "is a flipped or rotated tile (Tiled's flag bits); card tiles cannot be flipped";
        } else {
            // Here the value is at most 0x1FFFFFFF, since larger words and the three flag bits
            // were refused above, so it fits an int. A word such as 0x80000003, tile 3 with bit 31
            // set, does not get this far.
            out.data[i] = static_cast<int>(v.get<std::uint64_t>());
            continue;
        }
        // Bad cells keep being counted past the limit: 25 of them give 10 lines here and "15 more
        // bad tiles" after the loop.
        if (++bad <= kMaxCellErrorsPerLayer) {
            // Positions count from the top row, unlike TileLayer::At: index 70 in a layer 66 wide
            // is (4,1).
            const auto x = static_cast<std::int64_t>(i) % width;
            const auto y = static_cast<std::int64_t>(i) / width;
            errors.push_back(label + ": tile (" + std::to_string(x) + "," + std::to_string(y) + ") (data[" +
                             std::to_string(i) + "]) value " + v.dump() + " " + problem);
        }
    }
    if (bad > kMaxCellErrorsPerLayer) {
        errors.push_back(label + ": " + std::to_string(bad - kMaxCellErrorsPerLayer) + " more bad tiles");
    }
    return bad == 0;
}

}  // namespace

TiledMapReader::Result TiledMapReader::Read(std::string_view json, std::string_view source) {
    Result result;
    Json root;
    try {
        root = ParseLevelJson(json, source);
    } catch (const LevelContentError& e) {
        result.errors.push_back(e.what());
        return result;
    }
    if (!root.is_object()) {
        result.errors.push_back(std::string(source) + ": the map is not a JSON object");
        return result;
    }
    auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array()) {
        result.errors.push_back(std::string(source) + ": no \"layers\" array");
        return result;
    }
    int cards = 0;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const Json& layer = (*layers)[i];
        if (!layer.is_object()) {
            result.errors.push_back(std::string(source) + ": layer " + std::to_string(i) +
                                    " is not an object");
            continue;
        }
        auto type = layer.find("type");
        if (type == layer.end() || !type->is_string() || *type != "tilelayer") continue;
        TiledMap::TileLayer out;
        if (auto name = layer.find("name"); name != layer.end() && name->is_string()) out.name = *name;
        // Counts the layers accepted so far; refused ones take no place. `i`, used in messages,
        // counts entries of "layers" of whatever type, so the two numbers can differ.
        if (static_cast<int>(result.map.layers.size()) >= kMaxTileLayers) {
            result.errors.push_back(std::string(source) + ": more than " + std::to_string(kMaxTileLayers) +
                                    " tile layers");
            break;
        }
        if (ReadTileLayer(layer, LayerLabel(source, i, out.name), out, result.errors)) {
            for (const int gid : out.data) cards += gid != 0 ? 1 : 0;
            result.map.layers.push_back(std::move(out));
        }
    }
    if (cards > kMaxCards) {
        result.errors.push_back(std::string(source) + ": " + std::to_string(cards) +
                                " cards, more than the " + std::to_string(kMaxCards) + " a level may hold");
    }
    return result;
}

TiledMap TiledMapReader::ReadOrThrow(std::string_view json, std::string_view source) {
    Result result = Read(json, source);
    // ok() is false just when errors is non-empty, so front() exists.
    if (!result.ok()) throw LevelContentError(result.errors.front());
    return std::move(result.map);
}

}  // namespace lw
