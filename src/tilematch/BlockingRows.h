#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "tilematch/BlockData.h"

namespace lw {

class CardGridNode;
class Layer;

// A snapshot of which cells of each layer hold a card on the board, one bit per cell, row by row.
// It answers the board's blocking test (QivoGameLogic::CheckCardBlock) with a few word operations
// per window row instead of a lookup per cell; the board builds one at the start of every refresh,
// so it never goes stale. A plain value owned by the board.
class BlockingRows {
public:
    void Build(const std::vector<std::unique_ptr<Layer>>& layers);
    // The same answer as QivoGameLogic::CheckCardBlock for the snapshot's board.
    BlockData Check(const CardGridNode& node) const;

private:
    struct Rows {
        int width = 0;
        int height = 0;
        int words = 0;
        std::vector<std::uint64_t> bits;  // bits[y·words + x / 64], bit x % 64
    };
    // Some cell of row y, columns x0 to x1 (clamped to the layer), holds a card.
    static bool Any(const Rows& rows, int y, int x0, int x1);

    std::vector<Rows> layers_;
};

}  // namespace lw
