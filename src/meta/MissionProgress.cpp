/*
 * Routes each report to the current mission when its kind, or its machine and upgrade type, match,
 * and otherwise to a mission with a fixed id. Income levels have no such fallback. A missing
 * current mission counts as no match, and a fixed-id mission that is already complete receives
 * nothing.
 */
#include "meta/MissionProgress.h"

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "meta/Mission.h"

namespace lw {

void MissionProgress::OrderClaimed() {
    const Missions* current = mission_.currentMission;
    if (current && current->missionType == MissionType::CompleteOrder)
        mission_.UpdateOrderValue(1);
    else if (!mission_.IsMissionComplete(kOrderMissionId))
        mission_.UpdateOrderCompleteMissionWithoutActive(kOrderMissionId, 1);
}

void MissionProgress::FirstLoomBought() {
    const Missions* current = mission_.currentMission;
    if (current && current->missionType == MissionType::UnlockMachine)
        mission_.UpdateUnlockMission();
    else if (!mission_.IsMissionComplete(kLoomUnlockMissionId))
        mission_.UpdateUnlockMissionWithoutActive(kLoomUnlockMissionId);
}

void MissionProgress::IncomeLevelRaised(const std::string& machineId, int incomeCurrentlevel) {
    const Missions* current = mission_.currentMission;
    // An income level that does not match the current mission is dropped, not recorded for later.
    if (current && current->machineId == machineId &&
        current->machineUpgradeType == MachineUpgradeType::income)
        mission_.UpdateValue(incomeCurrentlevel);
}

// Passes on the level reached, not an increment as OrderClaimed does.
void MissionProgress::OptimizeLevelRaised(const std::string& machineId, int levelNumberOptimize) {
    const Missions* current = mission_.currentMission;
    if (current && current->machineId == machineId &&
        current->machineUpgradeType == MachineUpgradeType::machine)
        mission_.UpdateValue(levelNumberOptimize);
    else if (!mission_.IsMissionComplete(kOptimizeMissionId) &&
             mission_.GetMachineID(kOptimizeMissionId) == machineId)
        mission_.UpdateUpgradeMissionWithoutActive(kOptimizeMissionId, levelNumberOptimize);
}

void MissionProgress::RevealMissionBox() {
    // The record is changed first, then the box is told the same value; false means shown.
    mission_.Manager().Database().gameData.isMissionHide = false;
    mission_.UpdateMissionVisibility(false);
}

}  // namespace lw
