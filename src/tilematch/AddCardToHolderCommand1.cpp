/*
 * Puts a card into the holder row and gathers what a caller needs to show the move. GetResult
 * inserts the card, frees its grid node and records the row, then asks the board about a triple
 * and, failing that, about game over. The list sets the order and CompactHolders carries it over
 * to the slots, so it must run after each change to the list.
 */
#include "tilematch/AddCardToHolderCommand1.h"

#include <algorithm>
#include <map>

#include "platform/base/Log.h"
#include "tilematch/CardView.h"
#include "tilematch/QivoGameLogic.h"

namespace lw {

AddCardToHolderCommand1::AddCardToHolderCommand1(QivoGameLogic& board)
    : qivoGameLogic(&board), mergeholderList(board.mergeholderList), holders(board.holders) {}

void AddCardToHolderCommand1::CompactHolders(std::vector<CardView*>& list, std::array<Holder, 7>& slots) {
    // Emptying every slot first keeps those past the end of a shortened list from holding a card
    // that has left.
    for (Holder& h : slots) h.cardView = nullptr;
    for (std::size_t k = 0; k < list.size() && k < slots.size(); ++k) {
        slots[k].cardView = list[k];
        list[k]->holder = &slots[k];
    }
}

Result AddCardToHolderCommand1::GetResult(CardView* card) {
    QivoGameLogic& board = *qivoGameLogic;
    Result result;
    result.lastCardAdded = card;

    // 1. Right after the last holder card with the same face, else at the end.
    int index = static_cast<int>(mergeholderList.size());
    // Searching from the back finds the last equal card: with faces 5, 7, 5, 9 a new 5 goes in at
    // index 3, before the 9.
    for (int i = static_cast<int>(mergeholderList.size()) - 1; i >= 0; --i) {
        if (mergeholderList[static_cast<std::size_t>(i)]->uniqueId == card->uniqueId) {
            index = i + 1;
            break;
        }
    }
    mergeholderList.insert(mergeholderList.begin() + index, card);

    // 2. The card leaves the board.
    CardGridNode* home = card->cardData;
    if (home) {
        home->hasCardStatus = CardGridNodeStatus::Empty;
        if (home->cardLayer) home->cardLayer->RemoveFromCards(home);
    }
    card->cardStatus = CardStatus::InHolder;
    CompactHolders(mergeholderList, holders);
    card->GetRT()->SetParent(board.gameTransform, true);

    // 3.
    const auto slot = static_cast<std::size_t>(std::min(index, static_cast<int>(holders.size()) - 1));
    result.insertIndex = index;
    result.lastCardHolder = &holders[slot];
    result.holderPosition = holders[slot].positionForGamePlayParent;
    // Recorded with the new card in place and before a triple is taken out, so cards about to
    // merge are included.
    result.extraCardsWhenCardReachedToHolder = mergeholderList;
    for (std::size_t k = 0; k < mergeholderList.size() && k < holders.size(); ++k) {
        result.extraCardHolderPositionWhenCardReachedToHolder.push_back(holders[k].positionForGamePlayParent);
    }

    // 4. A triple is checked before the full holder.
    if (board.CheckHolderToMatchCard()) {
        result.resultState = ResultState::CardMerged;
        std::vector<int> order;
        // Faces are kept in order of first appearance, as the map sorts by id. A row of 9, 4, 4, 4
        // gives the order 9, 4 with counts 1 and 3, so 4 is chosen.
        std::map<int, int> counts;
        for (CardView* c : mergeholderList) {
            if (counts[c->uniqueId]++ == 0) order.push_back(c->uniqueId);
        }
        int matchedId = order.front();
        for (int id : order) {
            if (counts[id] > 2) {
                matchedId = id;
                break;
            }
        }
        for (CardView* c : mergeholderList) {
            if (c->uniqueId == matchedId && result.cardMerged.size() < QivoGameLogic::numOfItemMatch) {
                result.cardMerged.push_back(c);
            }
        }
        float minX = 0.0f;
        Vec3 slotSum{0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < result.cardMerged.size(); ++i) {
            CardView* c = result.cardMerged[i];
            c->GetRT()->SetParent(board.gameTransform, true);
            // Read after the card has joined the common parent, so the x values compare in one
            // space.
            const float x = c->GetRT()->LocalPosition().x;
            minX = i == 0 ? x : std::min(minX, x);
            if (c->holder) slotSum += c->holder->positionForGamePlayParent;
        }
        const float n = static_cast<float>(result.cardMerged.size());
        // The meeting point takes the leftmost card's current x, but the average y and z of the
        // slots: x values of 40, 10 and 70 give 10.
        result.mergedPosition = {minX, slotSum.y / n, slotSum.z / n};

        // Walks the result's own list, so erasing from the row does not disturb the loop. The
        // links between card, node and slot are cut here too, leaving none of them pointing at a
        // removed card.
        for (CardView* c : result.cardMerged) {
            mergeholderList.erase(std::remove(mergeholderList.begin(), mergeholderList.end(), c),
                                  mergeholderList.end());
            auto& remaining = board.remainingCards;
            remaining.erase(std::remove(remaining.begin(), remaining.end(), c), remaining.end());
            board.completedCards.push_back(c);
            c->cardStatus = CardStatus::Removed;
            if (CardGridNode* node = c->cardData) {
                node->cardView = nullptr;
                node->blockData = BlockData::NoBlock;
                node->hasCardStatus = CardGridNodeStatus::Empty;
            }
            c->cardData = nullptr;
            if (c->holder) c->holder->cardView = nullptr;
            c->holder = nullptr;
        }
        // Closes the gaps before positions are read: A, 5, 5, 5, B becomes A, B in slots 0 and 1,
        // and B reports its new place.
        CompactHolders(mergeholderList, holders);
        result.extraCardsWhenMerger = mergeholderList;
        for (CardView* c : mergeholderList) {
            if (c->holder)
                result.extraCardHolderPositionWhenMerger.push_back(c->holder->positionForGamePlayParent);
        }
    } else if (board.CheckGameOver()) {
        Log::Info("Game Over");
        result.resultState = ResultState::CardAddedGameOver;
    } else {
        Log::Info("Game continue");
        result.resultState = ResultState::CardAddedGameContinue;
    }
    return result;
}

}  // namespace lw
