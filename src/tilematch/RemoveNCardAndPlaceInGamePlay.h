#pragma once
#include <array>
#include <vector>

#include "tilematch/Holder.h"

namespace lw {

class CardView;
class QivoGameLogic;
class Random;

// The remove command: takes up to `nCard` cards out of the holder (rightmost first) and lays them
// on the board at shuffled columns 5, 15, …, 65: on row 0 of layer 0 where free, then row 1 of
// layer 1, row 2 of layer 2 and so on, adding top layers as needed (at most 50). A column that
// lies outside a narrow board is skipped. Cards that find no place stay in the holder. Made for
// one use by the board.
class RemoveNCardAndPlaceInGamePlay {
public:
    static constexpr int kMaxLayers = 50;
    static constexpr std::array<int, 7> kColumns = {65, 55, 45, 35, 25, 15, 5};

    RemoveNCardAndPlaceInGamePlay(QivoGameLogic& board, Random& random);

    QivoGameLogic* qivoGameLogic;
    std::vector<CardView*>& mergeholderList;
    std::array<Holder, 7>& holders;
    int nCard;

    // The cards laid on the board, in the order they were laid.
    std::vector<CardView*> GetResult();

private:
    Random& random_;
};

}  // namespace lw
