#pragma once
#include <vector>

#include "tilematch/LevelData.h"
#include "tilematch/LevelRCWrapper.h"

namespace lw {

// The level catalogue: the authored levels in authoring order (`m_allLevels`) and the playable
// list (`levels`) derived from them and the level table. One shared object referenced by the
// mini-game's root object and its controller; not copyable, because `levels` points into
// `m_allLevels` (moving keeps those pointers valid).
class LevelsScriptableWrapper {
public:
    // Position 18 (1-based) onward repeats once the level number passes the end of the list.
    static constexpr int kFirstRepeatedIndex = 17;

    LevelsScriptableWrapper() = default;
    explicit LevelsScriptableWrapper(std::vector<LevelData> allLevels) : m_allLevels(std::move(allLevels)) {}
    LevelsScriptableWrapper(const LevelsScriptableWrapper&) = delete;
    LevelsScriptableWrapper& operator=(const LevelsScriptableWrapper&) = delete;
    LevelsScriptableWrapper(LevelsScriptableWrapper&&) = default;
    LevelsScriptableWrapper& operator=(LevelsScriptableWrapper&&) = default;

    std::vector<LevelData> m_allLevels;
    // The playable list; rebuilt by UpdateRCData at every opening of the mini-game. Changing
    // m_allLevels afterwards leaves these pointers dangling until the next UpdateRCData.
    std::vector<LevelData*> levels;

    // Numbers the catalogue (uniqueLevelId = position + 1), copies the table's values into the
    // levels its rows name and rebuilds `levels`: the named, enabled levels stably sorted by
    // levelOrder. A level named twice stands twice and carries the later row's values.
    void UpdateRCData(const LevelRCWrapper& table);

    // The level played as level number `levelNum` (1, 2, …). Past the end of a list of more than
    // 17 levels, positions 18 to N repeat in a cycle; a list of 17 or fewer cycles as a whole.
    // Throws std::invalid_argument for levelNum <= 0 ("Level number mest be grater then Zero : n")
    // and LevelContentError when the playable list is empty.
    LevelData& GetLevelDataRepeatBasedOnNumber(int levelNum) const;

    // min + ((val - min) mod (max - min + 1)), the remainder taken non-negative.
    static int IndexRepeat(int val, int min, int max);
};

}  // namespace lw
