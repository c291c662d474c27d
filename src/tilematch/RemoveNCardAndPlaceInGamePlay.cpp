/*
 * Moves the last cards of the holder back onto the board, searching the layers from index 0
 * upwards for free cells. Cell and card are linked to each other in the same step in which the
 * card leaves the holder list, so the two sides agree after each move. The lists are references
 * into the board, which therefore sees the change directly.
 */
#include "tilematch/RemoveNCardAndPlaceInGamePlay.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "tilematch/QivoGameConfigManager.h"
#include "tilematch/QivoGameLogic.h"

namespace lw {

RemoveNCardAndPlaceInGamePlay::RemoveNCardAndPlaceInGamePlay(QivoGameLogic& board, Random& random)
    : qivoGameLogic(&board),
      mergeholderList(board.mergeholderList),
      holders(board.holders),
      nCard(QivoGameConfigManager::Config.numberOfCardCanRmove),
      random_(random) {}

std::vector<CardView*> RemoveNCardAndPlaceInGamePlay::GetResult() {
    QivoGameLogic& board = *qivoGameLogic;
    std::vector<CardView*> toMove(mergeholderList.rbegin(), mergeholderList.rend());
    // With 2 cards held and `nCard` 3 this keeps 2; a negative `nCard` counts as 0 and moves
    // nothing.
    toMove.resize(std::min(toMove.size(), static_cast<std::size_t>(std::max(nCard, 0))));

    std::vector<int> columns(kColumns.begin(), kColumns.end());
    SpriteScriptableWrapper::UniformShuffle(columns, random_);

    std::vector<CardView*> moved;
    std::size_t next = 0;
    for (int a = 0; a < kMaxLayers && next < toMove.size(); ++a) {
        if (a >= static_cast<int>(board.layers.size())) {
            Log::Info("Layer require for index " + std::to_string(a));
            board.AddLayerAsAsFirst();
            board.FixLayerOrderByPosition();
        }
        Layer& layer = *board.layers[static_cast<std::size_t>(a)];
        for (int x : columns) {
            if (next >= toMove.size()) break;
            // The row equals the layer index, so column 5 is tried at (5, 0) on layer 0 and at (5,
            // 1) on layer 1.
            if (!layer.Contain(x, a)) continue;
            CardGridNode& cell = layer.Node(x, a);
            if (cell.cardView) continue;  // home cells of held cards count as taken
            CardView* card = toMove[next++];
            // The card's former home cell is released, which lets it serve a later card.
            if (CardGridNode* old = card->cardData) {
                old->cardView = nullptr;
                old->hasCardStatus = CardGridNodeStatus::Empty;
            }
            cell.hasCardStatus = CardGridNodeStatus::HasCard;
            cell.cardView = card;
            card->cardData = &cell;
            card->cardStatus = CardStatus::InGame;
            card->holder = nullptr;
            // `toMove` is a separate copy, so erasing here does not disturb the walk.
            mergeholderList.erase(std::remove(mergeholderList.begin(), mergeholderList.end(), card),
                                  mergeholderList.end());
            layer.cards.push_back(&cell);
            moved.push_back(card);
        }
    }
    AddCardToHolderCommand1::CompactHolders(mergeholderList, holders);
    return moved;
}

}  // namespace lw
