/*
 * Keeps the player's level number and per-level failure counts as integers in the preference store
 * and picks a difficulty from the failures. Reads go through one range check that also repairs the
 * store, while writes store the value as given, so a bad number is corrected at its next read.
 * More failures lead to an easier mode.
 */
#include "tilematch/LevelProgress.h"

#include <optional>

#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"
#include "platform/store/IPreferenceStore.h"
#include "tilematch/QivoGameConfigManager.h"

namespace lw {

namespace {

// The stored value of `key` within low..high (`fallback` when missing); one out of range is
// logged and stored back in range.
int ReadInRange(IPreferenceStore& store, const std::string& key, int fallback, int low, int high) {
    const std::optional<int> stored = store.FindInt(key);
    // A missing key yields the fallback without being written, so reading a fresh store leaves it
    // unchanged.
    if (!stored) return fallback;
    int value = *stored;
    // Writing back only after a correction means the next read finds a good number and does not
    // log again.
    if (SavedGameLimits::ClampInt(key, value, low, high)) store.SetInt(key, value);
    return value;
}

}  // namespace

int LevelProgress::GetCurrentLevel() const {
    return ReadInRange(store_, std::string(kCurrentLevelKey), 1, 1, SavedGameLimits::kMaxLevel);
}

void LevelProgress::SetCurrentLevel(int levelNumber) { store_.SetInt(kCurrentLevelKey, levelNumber); }

std::string LevelProgress::FailedCountKey(int levelIndex) {
    return std::string(kFailedCountKeyPrefix) + std::to_string(levelIndex);
}

int LevelProgress::GetNumberOfTimeUserFailedOnLevel(int levelIndex) const {
    return ReadInRange(store_, FailedCountKey(levelIndex), 0, 0, SavedGameLimits::kMaxLevel);
}

void LevelProgress::SetNumberOfTimeUserFailedOnLevel(int levelIndex, int value) {
    store_.SetInt(FailedCountKey(levelIndex), value);
}

LevelMode LevelProgress::ModeForFailures(int failures, const QivoGameConfig& config) {
    // The easy limit is tested first and both comparisons are strict. With limits of 5 (easy) and
    // 2 (medium), 6 failures give Easy, 3 to 5 give Medium and 0 to 2 give Hard.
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
