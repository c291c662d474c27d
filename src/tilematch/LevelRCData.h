#pragma once
#include <array>

namespace lw {

// One row of the level table "QivoGameLevels": which authored level it names, whether that level
// is played, its sort key and its face maxima per mode (Easy, Medium, Hard).
struct LevelRCData {
    int uniqueLevelId = 0;
    bool isLevelEnable = true;
    int levelOrder = 0;
    std::array<int, 3> maxCardValues{};

    bool operator==(const LevelRCData&) const = default;
};

}  // namespace lw
