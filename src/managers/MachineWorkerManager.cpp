/*
 * Saves and loads a machine manager's record and works out its multiplier and level-up costs. The
 * live values are machineManagerData and managerCommanData; SaveData() copies them into forSave1
 * just before writing. LoadData() replaces them from the record and then brings them into range.
 */
#include "managers/MachineWorkerManager.h"

#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {

void MachineWorkerManager::SaveData() {
    forSave1.managerData = machineManagerData;
    forSave1.managerCommanData = managerCommanData;
    data_.SetString(managerCommanData.managerName, ToJson(forSave1));
}

void MachineWorkerManager::LoadData() {
    // Copied up front, because a loaded record overwrites managerName.
    const std::string key = managerCommanData.managerName;
    const std::string text = data_.GetString(key, "##");
    // Taken on the first load only: on a later one the live multiplier may already include
    // level-ups and would raise the ceiling.
    if (!sceneIncomeMultiplier_) sceneIncomeMultiplier_ = machineManagerData.incomeMultiplier;
    try {
        const auto stored = FromJson<ManagerPersonalData::MachineWorker>(text);
        machineManagerData = stored.managerData;
        managerCommanData = stored.managerCommanData;
        // Must come before the multiplier's clamp, whose ceiling depends on managerLevel: with
        // start 1 and level 2 it is 1 × 1.5 × 2 = 3.
        BringLoadedIntoRange();
        const float start = *sceneIncomeMultiplier_;
        SavedGameLimits::ClampFloat(managerCommanData.managerName + ".incomeMultiplier",
                                    machineManagerData.incomeMultiplier, start,
                                    MultiplierAt(start, managerCommanData.managerLevel));
        // A kind without a figure has nothing to name.
        if (Figure() && managerCommanData.managerObj.empty())
            Log::Error("Manager obj is null - {}", managerCommanData.managerName);
    } catch (const std::exception& e) {
        // No readable record yet: the scene's values stay. One that is there but unreadable is
        // kept aside first, so that nothing the player earned is lost without a trace.
        if (data_.HasKey(key)) {
            Log::Error("The manager record \"{}\" is unreadable ({}); the manager starts afresh", key,
                       e.what());
            data_.KeepUnreadable(key, text);
        }
    }
}

// The card cost builds on its previous value, so run this once per level-up, after managerLevel is
// raised. With the default factors, reaching level 3 turns 4 cards into 8 and asks 75 biz coins.
void MachineWorkerManager::UpdateCardAndBizCoin() {
    managerCommanData.requiredCard *= cardDefrance;
    managerCommanData.requiredBizCoin = bizCoinDefrance * managerCommanData.managerLevel;
}

float MachineWorkerManager::StepFactor(int level) {
    if (level <= 0) return 1.5f;
    if (level == 1) return 2.0f;
    return 3.0f;
}

// Level 0 returns `start` itself; level 3 from 1 gives 1 × 1.5 × 2 × 3 = 9.
float MachineWorkerManager::MultiplierAt(float start, int level) {
    float multiplier = start;
    for (int l = 0; l < level; ++l) multiplier *= StepFactor(l);
    return multiplier;
}

// To agree with MultiplierAt(), call this before managerLevel is raised, as the factor belongs to
// the level being left.
void MachineWorkerManager::SetMultiPlier() {
    machineManagerData.incomeMultiplier *= StepFactor(managerCommanData.managerLevel);
}

void MachineWorkerManager::GetIncomeMultiplier(const std::function<void(float, float)>& action) const {
    const float current = machineManagerData.incomeMultiplier;
    action(current, current * StepFactor(managerCommanData.managerLevel));
}

void MachineWorkerManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

}  // namespace lw
