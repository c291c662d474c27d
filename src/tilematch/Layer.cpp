/*
 * Builds a card layer's grid with cells that point back at their layer, and drops a cell from the
 * occupied list when its card leaves.
 */
#include "tilematch/Layer.h"

#include <algorithm>

namespace lw {

namespace {

GridConfig SizedConfig(GridConfig config, int width, int height) {
    config.size = GridIndex{width, height};
    return config;
}

}  // namespace

// Sizes come from the parameters because the members width and height are declared last, so they
// are initialised after the grids.
Layer::Layer(int layerIndex, int layerWidth, int layerHeight, std::vector<int> gids, const GridConfig& config)
    : index(layerIndex),
      data(std::move(gids)),
      grid(SizedConfig(config, layerWidth, layerHeight)),
      gridConfig(SizedConfig(config, layerWidth, layerHeight)),
      width(layerWidth),
      height(layerHeight) {
    // Gid indexes data unchecked, so a 6 by 7 layer without GIDs needs its 42 zeros.
    if (data.empty()) data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    grid.gridType = GridType::BottomLeft;
    grid.Rebuild();
    for (CardGridNode& node : grid) node.cardLayer = this;
}

void Layer::RemoveFromCards(const CardGridNode* node) {
    // The other cells keep their arrival order; a node not in the list changes nothing.
    cards.erase(std::remove(cards.begin(), cards.end(), node), cards.end());
}

}  // namespace lw
