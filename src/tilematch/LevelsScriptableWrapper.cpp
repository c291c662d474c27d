/*
 * Merges the level table into the authored levels and maps an ever-growing level number onto the
 * resulting playable list. UpdateRCData must run before a lookup, because the list starts empty
 * and a lookup then throws. The list holds pointers into the catalogue, so a change to a looked-up
 * level changes the catalogue's own copy.
 */
#include "tilematch/LevelsScriptableWrapper.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace lw {

void LevelsScriptableWrapper::UpdateRCData(const LevelRCWrapper& table) {
    std::map<int, LevelData*> byId;
    for (std::size_t p = 0; p < m_allLevels.size(); ++p) {
        m_allLevels[p].uniqueLevelId = static_cast<int>(p) + 1;
        byId[m_allLevels[p].uniqueLevelId] = &m_allLevels[p];
    }
    std::vector<LevelData*> work;
    for (const LevelRCData& row : table.levels) {
        auto it = byId.find(row.uniqueLevelId);
        // A row whose id matches no authored level is skipped without a message.
        if (it == byId.end()) continue;
        LevelData& level = *it->second;
        level.isLevelEnable = row.isLevelEnable;
        level.levelOrder = row.levelOrder;
        level.maxCardValues.assign(row.maxCardValues.begin(), row.maxCardValues.end());
        work.push_back(&level);
    }
    // A level named twice carries the later row's values in both places, so filter and sort on
    // the final values only after every row is applied.
    std::erase_if(work, [](const LevelData* level) { return !level->isLevelEnable; });
    // Levels with equal levelOrder keep their table order, which an unstable sort would not
    // promise.
    std::stable_sort(work.begin(), work.end(),
                     [](const LevelData* a, const LevelData* b) { return a->levelOrder < b->levelOrder; });
    levels = std::move(work);
}

LevelData& LevelsScriptableWrapper::GetLevelDataRepeatBasedOnNumber(int levelNum) const {
    if (levelNum <= 0) {
        throw std::invalid_argument("Level number mest be grater then Zero : " + std::to_string(levelNum));
    }
    const int count = static_cast<int>(levels.size());
    if (count == 0) throw LevelContentError("The level table names no playable level");
    int index;
    if (levelNum <= count) {
        index = levelNum - 1;
    } else if (count > kFirstRepeatedIndex) {
        // With 20 levels, indices 17 to 19 cycle: level 21 gives 17 + (20 - 17) mod 3 = 17, level
        // 22 gives 18 and level 24 gives 17 again.
        index = IndexRepeat(levelNum - 1, kFirstRepeatedIndex, count - 1);
    } else {
        // Too few levels for the repeat rule: the whole list cycles.
        index = IndexRepeat(levelNum - 1, 0, count - 1);
    }
    return *levels[static_cast<std::size_t>(index)];
}

int LevelsScriptableWrapper::IndexRepeat(int val, int min, int max) {
    // Widened before subtracting, so that extreme int bounds cannot overflow.
    const long long span = static_cast<long long>(max) - min + 1;
    if (span <= 0) return min;
    long long r = (static_cast<long long>(val) - min) % span;
    // The C++ remainder takes the sign of the dividend: for val -1 in 0..4 it is -1, and adding
    // the span of 5 gives 4.
    if (r < 0) r += span;
    return static_cast<int>(min + r);
}

}  // namespace lw
