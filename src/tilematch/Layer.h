#pragma once
#include <vector>

#include "grid/Grid.h"
#include "grid/GridConfig.h"
#include "platform/scene/Node.h"  // lw::Node: Layer::Node is the cell lookup
#include "tilematch/CardGridNode.h"

namespace lw {

// One card layer of a board: its GIDs from the map, its grid of cells, the cells that hold a card on
// the board, and its scene object (cards on the board are its children). Layer 0 is the bottom
// layer. Owned by its board (QivoGameLogic::layers); not copyable, since cells point at it.
class Layer {
public:
    // Makes the layer and builds its grid: size (width, height), BottomLeft, one node per cell,
    // each node's cardLayer set to this layer. `gids` is x-major (gids[x·height + y]) or empty for
    // an all-zero layer.
    Layer(int layerIndex, int layerWidth, int layerHeight, std::vector<int> gids, const GridConfig& config);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    int index = 0;
    // GIDs, x-major: data[x·height + y], y counted from the bottom.
    std::vector<int> data;
    Grid<CardGridNode> grid;
    GridConfig gridConfig;
    // Cells holding a card on the board, in the order cards arrived.
    std::vector<CardGridNode*> cards;
    // Made and destroyed by the board (with its level object).
    lw::Node* layerParent = nullptr;
    int width = 0;
    int height = 0;

    int Gid(int x, int y) const { return data[static_cast<std::size_t>(x * height + y)]; }
    bool Contain(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    CardGridNode& Node(int x, int y) { return grid(x, y); }
    const CardGridNode& Node(int x, int y) const { return grid(x, y); }
    // True when cell (x, y) lies in the grid and holds a card on the board.
    bool HasCardAt(int x, int y) const { return Contain(x, y) && grid(x, y).HasCard(); }
    void RemoveFromCards(const CardGridNode* node);
};

}  // namespace lw
