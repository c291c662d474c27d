#pragma once
#include "core/Types.h"

namespace lw {

// The saved state of one farm plot.
struct CottonPlantData {
    int plantIndex = 0;
    CottonPlantState cottonPlantState = CottonPlantState::ReadyForSeeding;

    template <class V>
    void Fields(V& v) {
        v("plantIndex", plantIndex);
        v("cottonPlantState", cottonPlantState);
    }
};

}  // namespace lw
