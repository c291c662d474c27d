#include "tilematch/LevelProgress.h"

#include "platform/base/Log.h"
#include "platform/store/IPreferenceStore.h"
#include "tilematch/QivoGameConfigManager.h"

namespace lw {

int LevelProgress::GetCurrentLevel() const { return store_.FindInt(kCurrentLevelKey).value_or(1); }

void LevelProgress::SetCurrentLevel(int levelNumber) { store_.SetInt(kCurrentLevelKey, levelNumber); }

std::string LevelProgress::FailedCountKey(int levelIndex) {
    return std::string(kFailedCountKeyPrefix) + std::to_string(levelIndex);
}

int LevelProgress::GetNumberOfTimeUserFailedOnLevel(int levelIndex) const {
    return store_.FindInt(FailedCountKey(levelIndex)).value_or(0);
}

void LevelProgress::SetNumberOfTimeUserFailedOnLevel(int levelIndex, int value) {
    store_.SetInt(FailedCountKey(levelIndex), value);
}

LevelMode LevelProgress::ModeForFailures(int failures, const QivoGameConfig& config) {
    if (failures > config.numOfTryForEasyLevel) return LevelMode::Easy;
    if (failures > config.numOfTryForMediumLevel) return LevelMode::Medium;
    return LevelMode::Hard;
}

LevelMode LevelProgress::GetLevelModeBasedOnData(int levelIndex) const {
    const int failures = GetNumberOfTimeUserFailedOnLevel(levelIndex);
    const LevelMode mode = ModeForFailures(failures, QivoGameConfigManager::Config);
    if (mode == LevelMode::Hard) {
        Log::Info("Auto Select mode " + std::string(LevelModeName(mode)) + ", try " +
                  std::to_string(failures));
    }
    return mode;
}

}  // namespace lw
