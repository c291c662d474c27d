/*
 * Moves one card from the holder list back to its home cell, keeping the cell, its layer, the list
 * and the card in step, then has the remaining cards compacted.
 */
#include "tilematch/UnDoNCardAndPlaceInGamePlay.h"

#include <algorithm>

#include "tilematch/QivoGameLogic.h"

namespace lw {

UnDoNCardAndPlaceInGamePlay::UnDoNCardAndPlaceInGamePlay(QivoGameLogic& board, CardView* card)
    : qivoGameLogic(&board), mergeholderList(board.mergeholderList), holders(board.holders), undoCard(card) {}

std::vector<CardView*> UnDoNCardAndPlaceInGamePlay::GetResult() {
    auto it = std::find(mergeholderList.begin(), mergeholderList.end(), undoCard);
    // All checks come before the first change, so a null card, one outside the holder or one
    // without a home cell leaves everything untouched and returns an empty list.
    if (!undoCard || it == mergeholderList.end() || !undoCard->cardData) return {};
    CardGridNode* home = undoCard->cardData;
    home->hasCardStatus = CardGridNodeStatus::HasCard;
    home->cardView = undoCard;
    home->cardLayer->cards.push_back(home);
    mergeholderList.erase(it);
    undoCard->cardStatus = CardStatus::InGame;
    undoCard->holder = nullptr;
    AddCardToHolderCommand1::CompactHolders(mergeholderList, holders);
    return {undoCard};
}

}  // namespace lw
