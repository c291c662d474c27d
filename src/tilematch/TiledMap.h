#pragma once
#include <string>
#include <vector>

namespace lw {

// One decoded sub-level map: its tile layers in file order (layer 0 is the bottom card layer),
// each a width x height array of Tiled global tile ids (GIDs). Made by TiledMapReader; a plain
// value owned by whoever decoded it.
struct TiledMap {
    // The card tiles of the level tileset, GIDs 1 to 12.
    static constexpr int kCardTileCount = 12;
    // Card kind of a freely dealt face (the board's DEFAULT_CARD).
    static constexpr int kDefaultCardKind = 1;

    struct TileLayer {
        std::string name;
        int width = 0;
        int height = 0;
        // Tiled's order: row by row from the top row, each row left to right.
        std::vector<int> data;

        // The GID at (x, y) with x from the left and y from the BOTTOM (y = 0 is the last row of
        // `data`). Precondition: 0 <= x < width, 0 <= y < height.
        int At(int x, int y) const { return data[static_cast<std::size_t>((height - 1 - y) * width + x)]; }
        // Number of non-zero cells: the cards of the layer.
        int CardCount() const;
    };

    // What a GID means on the board.
    struct CardTile {
        bool isSlotMachineEffect = false;  // the card hides its face behind a reel at the start
        int specificTileID = 0;            // card kind: 1 free face, 2 to 6 a face group; 0 no card
        bool isValid = true;               // false for GIDs of 13 or more (played as kind 1)
        bool operator==(const CardTile&) const = default;
    };

    // GID 0: no card (kind 0); 1: kind 1; 2-6: kind = GID; 7: kind 1 with the reveal effect;
    // 8-12: kind GID - 6 with the reveal effect; 13 or more (and negative ids): kind 1 without
    // the effect and isValid false, so the caller can log "Invalid level data".
    static CardTile CardForGid(int gid);

    std::vector<TileLayer> layers;

    // Cards over all layers.
    int CardCount() const;
};

}  // namespace lw
