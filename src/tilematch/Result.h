#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "tilematch/Types.h"

namespace lw {

class CardView;
struct Holder;

// Outcome of one pick, made by AddCardToHolderCommand1::GetResult and read by the board's flight
// and match steps: where the card went, the holder after it arrived, and for a match the triple,
// where it merges and the holder after the triple left. A plain value.
struct Result {
    ResultState resultState = ResultState::CardAddedGameContinue;
    CardView* lastCardAdded = nullptr;
    Holder* lastCardHolder = nullptr;
    Vec3 holderPosition{0.0f, 0.0f, 0.0f};
    int insertIndex = 0;
    std::vector<CardView*> extraCardsWhenCardReachedToHolder;
    std::vector<Vec3> extraCardHolderPositionWhenCardReachedToHolder;
    // The matched triple in holder order (CardMerged only).
    std::vector<CardView*> cardMerged;
    // x: smallest local x of the matched cards; y and z: mean of their slots' y and z.
    Vec3 mergedPosition{0.0f, 0.0f, 0.0f};
    std::vector<CardView*> extraCardsWhenMerger;
    std::vector<Vec3> extraCardHolderPositionWhenMerger;
};

}  // namespace lw
