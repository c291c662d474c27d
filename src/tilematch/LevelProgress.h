#pragma once
#include <string>
#include <string_view>

#include "tilematch/QivoGameConfig.h"
#include "tilematch/Types.h"

namespace lw {

class IPreferenceStore;

// The mini-game's level progress in the preference store: the current level number
// ("currentlevel", default 1) and the failure count per level number ("level_failed_count_" +
// number, default 0), and the mode chosen from that count. The controller holds one over the
// game's store; it owns nothing. A stored number outside its range (a level below 1, or any value
// beyond SavedGameLimits::kMaxLevel, a negative failure count) is brought into it as it is read,
// logged once and written back: a level of 0 could never be opened, and the next win or loss
// must not step past int.
class LevelProgress {
public:
    static constexpr std::string_view kCurrentLevelKey = "currentlevel";
    static constexpr std::string_view kFailedCountKeyPrefix = "level_failed_count_";

    explicit LevelProgress(IPreferenceStore& store) : store_(store) {}

    int GetCurrentLevel() const;
    void SetCurrentLevel(int levelNumber);

    static std::string FailedCountKey(int levelIndex);
    int GetNumberOfTimeUserFailedOnLevel(int levelIndex) const;
    void SetNumberOfTimeUserFailedOnLevel(int levelIndex, int value);

    // The mode for a level number from its failure count under QivoGameConfigManager::Config;
    // choosing Hard writes the log line "Auto Select mode Hard, try f".
    LevelMode GetLevelModeBasedOnData(int levelIndex) const;

    // Easy above numOfTryForEasyLevel failures, else Medium above numOfTryForMediumLevel, else Hard.
    static LevelMode ModeForFailures(int failures, const QivoGameConfig& config);

private:
    IPreferenceStore& store_;
};

}  // namespace lw
