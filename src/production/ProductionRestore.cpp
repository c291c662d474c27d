/*
 * Puts saved game data back into the production objects as one link in a chain of restores. A call
 * does its own part, if it has one, skipping managers and workers the scene lacks, and then passes
 * the same data on through Next(), so later stations find this part already done. RestoreFarm has
 * to come before RestorePlots, because sowers take their starting index as they are spawned.
 */
#include "production/ProductionRestore.h"

#include "core/GameData.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/CropPlayerManager.h"
#include "production/GrowCotton.h"
#include "production/ProductionObjects.h"
#include "production/SeederManager.h"

namespace lw {

void ProductionRestore::RestoreFarm(GameData& data) {
    if (objects_.cropPlayerManager) objects_.cropPlayerManager->RestoreStorage(data.farmStorage);
    if (objects_.seederManager) objects_.seederManager->seedingIndex = data.seedingIndex;
    Next().RestoreFarm(data);
}

void ProductionRestore::RestorePlots(GameData& data) {
    // Plots are matched by their saved index, not by their place in the list; a record without a
    // matching plot is ignored. The states must be in place before the sowers are spawned, since
    // SpawnPlayer at once looks for plots that are ReadyForSeeding.
    for (const CottonPlantData& saved : data.cottonPlantDatas)
        for (auto& plot : objects_.plots)
            if (plot->index == saved.plantIndex) plot->RestoreState(saved.cottonPlantState);
    const ViruradOdiData::FarmData& farm = data.viruradOdiData.farmData;
    if (CropPlayerManager* crops = objects_.cropPlayerManager.get()) {
        crops->RestoreStorage(data.farmStorage);
        if (farm.cottonCollector.purchased > 0) crops->SpawnPlayer(farm.cottonCollector.purchased);
    }
    // The check on purchased matters: SpawnPlayer(0) hires one sower, so a save with none bought
    // would gain one.
    if (objects_.seederManager && farm.seeder.purchased > 0)
        objects_.seederManager->SpawnPlayer(farm.seeder.purchased);
    Next().RestorePlots(data);
}

void ProductionRestore::RestoreFactoryCottonStorage(GameData& data) {
    if (objects_.farmTrollyHandler) objects_.farmTrollyHandler->ActiveWorker(data);
    if (objects_.cottonStorageWorker) objects_.cottonStorageWorker->Restore(data);
    Next().RestoreFactoryCottonStorage(data);
}

// These four have no work of their own here; the calls only travel on to next.
void ProductionRestore::RestoreBobbinMachines(GameData& data) { Next().RestoreBobbinMachines(data); }
void ProductionRestore::RestoreLoomStorage(GameData& data) { Next().RestoreLoomStorage(data); }
void ProductionRestore::RestoreLooms(GameData& data) { Next().RestoreLooms(data); }
void ProductionRestore::RestoreWhiteClothStorage(GameData& data) { Next().RestoreWhiteClothStorage(data); }

void ProductionRestore::StartPrestigeGame(GameData& data) {
    if (objects_.cropPlayerManager) objects_.cropPlayerManager->SpawnPlayer(0);
    if (objects_.farmTrollyHandler) objects_.farmTrollyHandler->ActiveWorker(data);
    Next().StartPrestigeGame(data);
}

void ProductionRestore::ApplyNewGameCapacities(GameData& data) {
    if (objects_.cottonStorageWorker)
        objects_.cottonStorageWorker->trollyCapacity = data.trollyCapacityFectory;
    if (objects_.farmTrollyHandler)
        for (CottonFarmTrolleyWorker* trolley : objects_.farmTrollyHandler->cottonFarmTrolleyWorkers)
            trolley->trollyCapacity = data.farmTrollyCapacity;
    Next().ApplyNewGameCapacities(data);
}

}  // namespace lw
