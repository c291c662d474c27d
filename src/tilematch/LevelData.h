#pragma once
#include <vector>

#include "tilematch/Types.h"

namespace lw {

// One authored level of the tile-match catalogue: its sub-levels (Tiled maps in JSON form, played
// in order) and the values the level table overwrites. Owned by the `LevelsScriptableWrapper`
// that holds the catalogue; the playable list and the controller refer to it by pointer.
struct LevelData {
    // 1-based position in the catalogue; set when the playable list is built, never authored.
    int uniqueLevelId = 0;
    // The level deals the special (reward) faces.
    bool useSpecialCard = true;
    // The sub-levels in play order, each one Tiled map text.
    std::vector<TextAsset> miniLevel;
    // Overwritten from the level table.
    bool isLevelEnable = true;
    int levelOrder = 0;
    // Upper bound of distinct faces on the second sub-level, indexed by `LevelMode`. May hold
    // fewer than three entries; a missing entry reads as 0 (see MaxCardValue).
    std::vector<int> maxCardValues;
    // Mode of the current play; written each time the level is loaded.
    LevelMode levelMode = LevelMode::Easy;

    // maxCardValues[mode], or 0 when the table gave no value for that mode.
    int MaxCardValue(LevelMode mode) const {
        auto i = static_cast<std::size_t>(mode);
        return i < maxCardValues.size() ? maxCardValues[i] : 0;
    }
};

}  // namespace lw
