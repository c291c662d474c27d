/*
 * Counts cards as non-zero cells and translates a tile id into a card kind with its reveal flag.
 */
#include "tilematch/TiledMap.h"

#include <algorithm>

namespace lw {

int TiledMap::TileLayer::CardCount() const {
    return static_cast<int>(std::count_if(data.begin(), data.end(), [](int gid) { return gid != 0; }));
}

int TiledMap::CardCount() const {
    int count = 0;
    for (const TileLayer& layer : layers) count += layer.CardCount();
    return count;
}

TiledMap::CardTile TiledMap::CardForGid(int gid) {
    if (gid == 0) return {false, 0, true};
    if (gid >= 1 && gid <= 6) return {false, gid, true};
    // The upper six ids repeat the kinds of the lower six: GID 9 gives kind 3 with the reveal
    // effect.
    if (gid >= 7 && gid <= kCardTileCount) return {true, gid - 6, true};
    return {false, kDefaultCardKind, false};
}

}  // namespace lw
