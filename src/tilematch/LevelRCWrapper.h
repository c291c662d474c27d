#pragma once
#include <vector>

#include "tilematch/LevelRCData.h"

namespace lw {

// The level table as read: its good rows in table order.
struct LevelRCWrapper {
    std::vector<LevelRCData> levels;
};

}  // namespace lw
