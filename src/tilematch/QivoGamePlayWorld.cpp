#include "tilematch/QivoGamePlayWorld.h"

#include <string>

namespace lw {

QivoGamePlayWorld::QivoGamePlayWorld() {
    tileParentForAnimation.SetParent(&root, false);
    levelsRoot.SetParent(&root, false);
    shuffleParent.SetParent(&root, false);
    mergeBox.SetParent(&root, false);
    for (std::size_t k = 0; k < holderSlots.size(); ++k) {
        BoardObject& slot = holderSlots[k];
        slot.name = "Holder-" + std::to_string(k);
        slot.SetParent(&tileParentForAnimation, false);
        slot.localPosition = {-4.827f + 1.4f * static_cast<float>(k), -7.406f, 0.0f};
        rectTransformOfHolder.push_back(&slot);
    }
}

}  // namespace lw
