#pragma once
#include "grid/EmptyCell.h"
#include "platform/base/Math.h"
#include "tilematch/BlockData.h"
#include "tilematch/Types.h"

namespace lw {

class CardView;
class Layer;

// One cell of a card layer's grid. A card is anchored on one cell; the cell remembers the card whose
// home it is (also while that card sits in the holder), whether a card lies on it on the board, the
// card's last computed blocking and its depth inside the layer. Owned by its layer's grid.
class CardGridNode : public EmptyCell {
public:
    // 100·x − 10000·y for index (x, y).
    int sortingValue = 0;
    CardView* cardView = nullptr;
    BlockData blockData;
    CardGridNodeStatus hasCardStatus = CardGridNodeStatus::Empty;
    Layer* cardLayer = nullptr;
    // Depth of a card on this cell inside its layer: 0 (back) to −50 (front).
    float zValue = 0.0f;

    bool HasCard() const { return hasCardStatus == CardGridNodeStatus::HasCard; }
    // (position.x, position.y, zValue): the local position of a card on this cell.
    Vec3 GetPositionWithZ() const { return {_position.x, _position.y, zValue}; }
};

}  // namespace lw
