/*
 * Carries saved game data into the mill's stations, one restore step at a time. Each step first
 * forwards to the previously installed restore, or to a default one when none is set, and then
 * hands values from GameData to the stations that exist, skipping those that are null. Loom
 * workers get their speed and capacities in RestoreLoomStorage but are told to check stock in
 * RestoreLooms, so the second step relies on the first.
 */
#include "production/MillObjects.h"

#include "core/GameData.h"
#include "platform/scene/Node.h"
#include "platform/scene/SplinePath.h"
#include "production/BobbinMachineHandler.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinStorageWorker.h"
#include "production/CashCollectOnObject.h"
#include "production/CashCollectWorldButtonManager.h"
#include "production/FirstLoomOffer.h"
#include "production/LoomMachine.h"
#include "production/LoomMachineManager.h"
#include "production/LoomWorker.h"
#include "production/LoomWorkerHandler.h"
#include "production/PackagingTruckHandler.h"
#include "production/PackagingWorker.h"
#include "production/WhiteClothStorage.h"
#include "production/WhiteClothWorker.h"

namespace lw {

MillObjects::MillObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
}

// Defined here, where the station headers are included, because destroying the unique_ptr members
// needs complete types.
MillObjects::~MillObjects() = default;

void MillObjects::RestoreFarm(GameData& data) {
    Previous().RestoreFarm(data);
    if (data.isPackagingWorkerStartSleepCountDownFirstTime && packagingWorker) packagingWorker->SetFromSave();
    if (bobbinStorageWorker) bobbinStorageWorker->trollyCurrentCapacity = data.bobbineWorkerCapacity;
}

void MillObjects::RestorePlots(GameData& data) { Previous().RestorePlots(data); }

void MillObjects::RestoreFactoryCottonStorage(GameData& data) {
    Previous().RestoreFactoryCottonStorage(data);
}

void MillObjects::RestoreBobbinMachines(GameData& data) {
    Previous().RestoreBobbinMachines(data);
    // The second machine is marked unlocked before the loop below, which restores just the
    // unlocked machines; marked later, it would miss its saved state.
    if (BobbinMachineManager* second = bobbinMachines[1].get(); second && data.bobbineMachineUnlock_2) {
        second->isUnlocked = true;
        if (second->machineObject) second->machineObject->SetActive(true);
    }
    for (auto& machine : bobbinMachines)
        if (machine && machine->isUnlocked) machine->SetFromSave(data);
    if (bobbinStorageWorker) {
        bobbinStorageWorker->trollyCurrentCapacity = data.bobbineWorkerCapacity;
        bobbinStorageWorker->Rig().Follower().SetSpeed(data.bobbineWorkerOrignalSpeed);
        // Stock is checked after capacity and speed are set, so any trip this starts uses the
        // saved values.
        bobbinStorageWorker->CheckStock();
    }
}

void MillObjects::RestoreLoomStorage(GameData& data) {
    Previous().RestoreLoomStorage(data);
    if (bobbinStorageWorker) bobbinStorageWorker->SetStoreFromSave(data);
    for (auto& worker : loomWorkers)
        if (worker)
            worker->SetDataFromSaveData(data.loomWorkerOrignalSpeed, data.loomWorkerTrollyCapacity,
                                        data.loomworkerTrollyTotalCapacity);
}

void MillObjects::RestoreLooms(GameData& data) {
    Previous().RestoreLooms(data);
    // These arrays share their index with `looms`: entry 1 holds the bought flag, input stock,
    // output stock and level of the second loom. A loom that is not bought gets none of its saved
    // numbers.
    const bool bought[3] = {data.loomMachineUnlock_1, data.loomMachineUnlock_2, data.loomMachineUnlock_3};
    const int inputs[3] = {data.loomMachineInputStorage, data.loomMachine_2_InputStorage,
                           data.loomMachine_3_InputStorage};
    const int outputs[3] = {data.loomMachineOutputStorage, data.loomMachine_2_OutputStorage,
                            data.loomMachine_3_OutputStorage};
    const int levels[3] = {data.loomMachineIndex, data.loomMachine_2_Index, data.loomMachine_3_Index};
    for (std::size_t i = 0; i < looms.size(); ++i)
        if (looms[i] && bought[i]) looms[i]->SetFromSaveData(inputs[i], outputs[i], levels[i]);
    // The third loom's base place appears once the second loom is bought and the saved flag asks
    // for it, whether or not the third is bought.
    if (looms[1] && looms[2] && bought[1] && data.isLoomMachine_3_ShowBasePlan && looms[2]->basePlace)
        looms[2]->basePlace->SetActive(true);
    if (looms[1] && !bought[1]) looms[1]->HideMachine();
    LoomWorker* first = loomWorkers[0].get();
    LoomWorker* second = loomWorkers[1].get();
    // With a saved count of 2 or more and a second worker present, the second body is shown and
    // both workers check stock. Otherwise, also when the count is 2 but the second worker is null,
    // the first is shown and checks stock alone.
    if (data.loomWorkerCount >= 2 && second) {
        if (second->Rig().Body()) second->Rig().Body()->SetActive(true);
        if (first) first->CheckStock();
        second->CheckStock();
    } else if (first) {
        if (first->Rig().Body()) first->Rig().Body()->SetActive(true);
        first->CheckStock();
    }
}

void MillObjects::RestoreWhiteClothStorage(GameData& data) {
    Previous().RestoreWhiteClothStorage(data);
    if (whiteClothStorage) whiteClothStorage->SetFromSave(data);
    if (whiteClothWorker) {
        whiteClothWorker->Rig().Follower().SetSpeed(data.whiteClothWorkerOrignalSpeed);
        whiteClothWorker->trollyCapacity = data.whiteClothWorkerTrollyCapacity;
    }
}

void MillObjects::StartPrestigeGame(GameData& data) {
    Previous().StartPrestigeGame(data);
    // Does not look at the first-countdown flag that RestoreFarm tests: the worker goes straight
    // to sleep or into a countdown, as the saved awake flag says.
    if (packagingWorker) packagingWorker->SetFromSave();
}

void MillObjects::ApplyNewGameCapacities(GameData& data) {
    // This step passes on carrying capacities but leaves the workers' speeds alone.
    Previous().ApplyNewGameCapacities(data);
    if (bobbinStorageWorker) bobbinStorageWorker->trollyCurrentCapacity = data.bobbineWorkerCapacity;
    if (whiteClothWorker) whiteClothWorker->trollyCapacity = data.whiteClothWorkerTrollyCapacity;
}

}  // namespace lw
