#pragma once
#include <array>
#include <vector>

#include "tilematch/Holder.h"

namespace lw {

class CardView;
class QivoGameLogic;

// The undo command: puts one card of the holder back on its home cell and closes the gap in the
// holder. Made for one use by the board.
class UnDoNCardAndPlaceInGamePlay {
public:
    UnDoNCardAndPlaceInGamePlay(QivoGameLogic& board, CardView* card);

    QivoGameLogic* qivoGameLogic;
    std::vector<CardView*>& mergeholderList;
    std::array<Holder, 7>& holders;
    CardView* undoCard;

    // The moved card (one, or none when the card was not in the holder).
    std::vector<CardView*> GetResult();
};

}  // namespace lw
