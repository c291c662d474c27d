/*
 * Turns each layer's cards into rows of bits and answers, for one card, whether other cards block
 * or cover it. Build must run first, and again after the board changes, since Check reads the
 * snapshot and not the layers. Check slides windows around the card's anchor cell and leaves
 * clamping and masking to Any.
 */
#include "tilematch/BlockingRows.h"

#include <algorithm>

#include "tilematch/Layer.h"

namespace lw {

void BlockingRows::Build(const std::vector<std::unique_ptr<Layer>>& layers) {
    layers_.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const Layer& layer = *layers[l];
        Rows& rows = layers_[l];
        rows.width = layer.width;
        rows.height = layer.height;
        // Rounded up to whole words, so a width of 64 takes one word and 65 takes two.
        rows.words = (layer.width + 63) / 64;
        rows.bits.assign(static_cast<std::size_t>(rows.words) * static_cast<std::size_t>(rows.height), 0);
        for (const CardGridNode* node : layer.cards) {
            if (!node->HasCard()) continue;
            const int x = node->index().x;
            const int y = node->index().y;
            rows.bits[static_cast<std::size_t>(y * rows.words + x / 64)] |= std::uint64_t{1} << (x % 64);
        }
    }
}

bool BlockingRows::Any(const Rows& rows, int y, int x0, int x1) {
    // Rows outside the layer count as empty, which lets Check pass windows that hang over an edge.
    if (y < 0 || y >= rows.height) return false;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, rows.width - 1);
    if (x0 > x1) return false;
    const std::uint64_t* row = rows.bits.data() + static_cast<std::size_t>(y * rows.words);
    for (int w = x0 / 64; w <= x1 / 64; ++w) {
        const int lo = std::max(x0, w * 64) - w * 64;
        const int hi = std::min(x1, w * 64 + 63) - w * 64;
        // A full 64-bit span is handled apart because shifting by 64 is undefined. Columns 60 to
        // 70 give bits 60 to 63 of word 0, then bits 0 to 6 of word 1.
        const std::uint64_t span =
            hi - lo == 63 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (hi - lo + 1)) - 1) << lo;
        if (row[w] & span) return true;
    }
    return false;
}

BlockData BlockingRows::Check(const CardGridNode& node) const {
    const auto i = static_cast<std::size_t>(node.cardLayer->index);
    const int x = node.index().x;
    const int y = node.index().y;
    const Rows& own = layers_[i];
    bool same = Any(own, y, x + 1, x + 9);
    // The own-layer window is one-sided: the rows before y and the cells after x in row y.
    for (int dy = -8; !same && dy <= -1; ++dy) same = Any(own, y + dy, x - 9, x + 9);
    if (same) {
        const bool covered = Any(own, y, x + 1, x + 1) || Any(own, y - 1, x - 1, x + 1);
        return {true, covered};
    }
    for (std::size_t j = i + 1; j < layers_.size(); ++j) {
        for (int dy = -8; dy <= 9; ++dy) {
            if (!Any(layers_[j], y + dy, x - 9, x + 9)) continue;
            // This layer exists, because the loop over j was entered. Only the layer directly
            // above decides covered, even when the hit came from a higher one.
            const Rows& above = layers_[i + 1];
            const bool covered = Any(above, y - 1, x - 1, x + 1) || Any(above, y, x - 1, x + 1) ||
                                 Any(above, y + 1, x - 1, x + 1);
            return {true, covered};
        }
    }
    return BlockData::NoBlock;
}

}  // namespace lw
