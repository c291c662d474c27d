#pragma once
#include "platform/base/Math.h"

namespace lw {

class CardView;

// One slot of the holder row under the board: the card in it and the slot's position in the
// animation parent's space. A board has seven, index 0 (left) to 6; owned by the board.
struct Holder {
    CardView* cardView = nullptr;
    Vec3 positionForGamePlayParent{0.0f, 0.0f, 0.0f};
    int index = 0;
};

}  // namespace lw
