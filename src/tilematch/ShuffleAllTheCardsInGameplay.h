#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/base/Routine.h"
#include "tilematch/Holder.h"
#include "tilematch/SpriteWithId.h"

namespace lw {

class CardView;
class QivoGameLogic;
class Random;
struct Runtime;

// The shuffle command: permutes the faces of the cards on the board (the holder keeps its faces)
// and plays the 2 s animation: the cards fly out onto a circle around the shuffle pivot, turn
// twice with it and fly back to their cells. A card's face record and special mark travel with
// its face. Input is off for the whole animation. Made for one use by the board, which owns it
// until `onDone` runs.
class ShuffleAllTheCardsInGameplay {
public:
    ShuffleAllTheCardsInGameplay(QivoGameLogic& board, Runtime& runtime, std::function<void()> done);

    QivoGameLogic* qivoGameLogic;
    std::vector<CardView*>& mergeholderList;
    std::array<Holder, 7>& holders;
    int nCard = 3;  // not used by the shuffle
    std::function<void()> onDone;
    std::vector<SpriteWithId> mapping;
    std::vector<CardView*> remainingCards;

    // The cards on the board take part; their overlays are hidden; `mapping` is their faces in
    // card order, shuffled.
    void PrepareShuffle();
    // Card i takes mapping[i].
    void DoShuffle();
    // The whole sequence, input off to on, ending with onDone.
    Routine DisplayAnimation();

private:
    Runtime& runtime_;
};

}  // namespace lw
