#pragma once
#include <array>
#include <vector>

#include "tilematch/BoardObject.h"

namespace lw {

// The fixed objects of the mini-game's world: the animation parent with the seven holder slot
// objects (at the rest places −4.827 + 1.4·k, −7.406), the shuffle pivot, the merge box kept above
// the board, and the parent the boards' level objects hang under. Owned by the controller.
struct QivoGamePlayWorld {
    QivoGamePlayWorld();
    QivoGamePlayWorld(const QivoGamePlayWorld&) = delete;
    QivoGamePlayWorld& operator=(const QivoGamePlayWorld&) = delete;

    BoardObject root{"QivoGameWorld"};
    // The animation parent (the controller's tileParentForAnimation).
    BoardObject tileParentForAnimation{"TileParentForAnimation"};
    std::array<BoardObject, 7> holderSlots;
    // rectTransformOfHolder: the seven slot objects, left to right.
    std::vector<BoardObject*> rectTransformOfHolder;
    BoardObject shuffleParent{"ShuffleParent"};
    BoardObject mergeBox{"MergeBox"};
    // Where the boards' level objects are placed (each board owns its own level object).
    BoardObject levelsRoot{"Levels"};

    // Slot k, or null when k is outside the row.
    BoardObject* HolderSlot(int k) const {
        return k >= 0 && static_cast<std::size_t>(k) < rectTransformOfHolder.size()
                   ? rectTransformOfHolder[static_cast<std::size_t>(k)]
                   : nullptr;
    }
};

}  // namespace lw
