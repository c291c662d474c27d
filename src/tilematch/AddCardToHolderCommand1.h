#pragma once
#include <array>
#include <vector>

#include "tilematch/Holder.h"
#include "tilematch/Result.h"

namespace lw {

class CardView;
class QivoGameLogic;

// The placing and matching command of one board: puts a picked card into the holder right after
// the cards with the same face, removes a triple as soon as one is complete, and tells whether
// the play goes on, is lost (seven cards, no triple) or matched. Made on the board's first pick
// and owned by the board; works on the board's lists.
class AddCardToHolderCommand1 {
public:
    explicit AddCardToHolderCommand1(QivoGameLogic& board);

    QivoGameLogic* qivoGameLogic;
    std::vector<CardView*>& mergeholderList;
    std::array<Holder, 7>& holders;

    // Places `cardViewClicked` (a free card on the board) and reports the outcome.
    Result GetResult(CardView* cardViewClicked);

    // Every holder emptied, then holder-list card k takes holder k.
    static void CompactHolders(std::vector<CardView*>& list, std::array<Holder, 7>& slots);
};

}  // namespace lw
