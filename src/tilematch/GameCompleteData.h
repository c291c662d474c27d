#pragma once
#include <vector>

#include "tilematch/SpriteWithId.h"
#include "tilematch/Types.h"

namespace lw {

// The progress record of one play of a level, made when the level is loaded and passed with the
// completion and failure events: which level, which mode, which sub-level is being played and per
// sub-level what was matched, when it started and ended and how often each booster was used.
// Owned by the controller (its gameCompleteData).
struct GameCompleteData {
    struct SubLevelProgress {
        // Fraction of the sub-level's cards matched.
        float progress = 0.0f;
        // One entry per matched triple: the face record of the card that completed it.
        std::vector<SpriteWithId> normalCardsCollected;
        std::vector<SpriteWithId> specialCardsCollected;
        // Game-clock seconds.
        float startTime = 0.0f;
        float endTime = 0.0f;
        // Never counted; stays 0.
        int numberOfTimeOutOfSpace = 0;
        int numberOfTimeShuffleUsed = 0;
        int numberOfTimeUndoUsed = 0;
        int numberOfRemoveCardUsed = 0;

        int totalCardsUnique() const {
            return static_cast<int>(normalCardsCollected.size() + specialCardsCollected.size());
        }
        float timeTakenByUser() const { return endTime - startTime; }
    };

    int levelNumberSequence = 0;
    int uniqueLevelId = 0;
    LevelMode levelMode = LevelMode::Easy;
    int currentActiveSubLevelIndex = 0;
    std::vector<SubLevelProgress> subLevelProgresses;
    // The mini-game never sets it.
    bool isGameWin = false;

    // The entry of the current sub-level; null when the index is outside the list.
    SubLevelProgress* GetCurrentSubLevelData() {
        auto i = static_cast<std::size_t>(currentActiveSubLevelIndex);
        return currentActiveSubLevelIndex >= 0 && i < subLevelProgresses.size() ? &subLevelProgresses[i]
                                                                                : nullptr;
    }
};

}  // namespace lw
