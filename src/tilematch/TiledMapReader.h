#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tilematch/TiledMap.h"
#include "tilematch/Types.h"

namespace lw {

// Decodes a sub-level map saved in Tiled's JSON form. Reads the top-level "layers" array and, of
// each layer whose "type" is "tilelayer" (group layers are not entered), "name", "width",
// "height" and "data"; everything else is ignored. "data" must be a plain JSON array of
// width x height non-negative integers (Tiled's CSV layer format): base64 or compressed layers
// are refused, and so are tiles with Tiled's flip/rotation flag bits (bits 29 to 31), since the
// card layers have no flipped cards. A map may hold at most kMaxTileLayers tile layers of at
// most kMaxLayerTiles tiles each and kMaxCards cards (non-zero tiles) in all: far above any level
// a player can finish, and small enough that opening the map costs nothing noticeable. Any text,
// however malformed, gives an error, never a crash. Stateless.
class TiledMapReader {
public:
    static constexpr int kMaxTileLayers = 32;
    static constexpr int kMaxLayerTiles = 1 << 16;
    static constexpr int kMaxCards = 1000;

    struct Result {
        TiledMap map;                     // the layers that decoded cleanly
        std::vector<std::string> errors;  // one line per problem, each naming the source
        bool ok() const { return errors.empty(); }
    };

    // `source` names the map in messages (e.g. "maps/level03_1.json"). A cell is named by its
    // layer (index and name) and its Tiled tile position (x from the left, y from the TOP, as
    // Tiled shows it) with its index in "data".
    static Result Read(std::string_view json, std::string_view source);

    // Read, throwing LevelContentError with the first problem when there is one.
    static TiledMap ReadOrThrow(std::string_view json, std::string_view source);
};

}  // namespace lw
