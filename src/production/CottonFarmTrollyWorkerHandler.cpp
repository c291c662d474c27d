/*
 * Keeps the factory storage count and its slot row in step, and picks which trolley drives to the
 * farm. Room is what neither stored nor travelling bundles occupy, so a trolley reserves its load
 * when it takes it and turns the reservation into stock on unloading. Dispatch is driven by
 * events: loading the game, waking, a new farm bundle, bundles taken from this storage, or a
 * trolley finishing a step each lead to GetIdleTrolly.
 */
#include "production/CottonFarmTrollyWorkerHandler.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "production/AwakeWorker.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CropPlayerManager.h"
#include "production/ProductionHooks.h"

namespace lw {

CottonFarmTrollyWorkerHandler::CottonFarmTrollyWorkerHandler(GameManager& manager,
                                                             const ProductionHooks& hooks,
                                                             std::vector<Node*> storageSlots)
    : fectoryCottonBundleStorage(std::move(storageSlots)),
      manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks) {
    storageCapacity = fectoryCottonBundleStorage.Capacity();
}

// The delayed dispatch set up in AwakePlayer captures this and must not fire after destruction.
CottonFarmTrollyWorkerHandler::~CottonFarmTrollyWorkerHandler() { runtime_.scheduler.CancelOwner(this); }

// The storage is restored before the trolleys, because the dispatch at the end depends on its
// room. A negative saved count becomes zero.
void CottonFarmTrollyWorkerHandler::ActiveWorker(GameData& gameData) {
    currentStorage = std::max(0, gameData.cottonFectoryStorage);
    fectoryCottonBundleStorage.SetCount(currentStorage);
    isTrollySleeping = gameData.isFarmTrollySleep;
    const int bought = std::clamp(gameData.currentFarmTrolly, 0, static_cast<int>(lockFarmTrolly.size()));
    // Starts at the number already active, so a repeated call adds only new purchases: with 1
    // active and 3 bought, entries 1 and 2 join.
    for (int i = static_cast<int>(cottonFarmTrolleyWorkers.size()); i < bought; ++i) {
        CottonFarmTrolleyWorker* trolley = lockFarmTrolly[static_cast<std::size_t>(i)];
        cottonFarmTrolleyWorkers.push_back(trolley);
        trolley->SetFromSave(gameData);
    }
    if (awakeWorker) awakeWorker->HideWakeButtonIfNoneSleeping();
    GetIdleTrolly();
}

void CottonFarmTrollyWorkerHandler::PurchaseNewForkLift() {
    GameData& data = manager_.Database().gameData;
    // The purchase count has already been raised, so a count of 3 means entry 2 is new. An index
    // outside the list, or a trolley that has already joined, changes nothing.
    const int index = data.currentFarmTrolly - 1;
    if (index < 0 || index >= static_cast<int>(lockFarmTrolly.size())) return;
    CottonFarmTrolleyWorker* trolley = lockFarmTrolly[static_cast<std::size_t>(index)];
    if (std::find(cottonFarmTrolleyWorkers.begin(), cottonFarmTrolleyWorkers.end(), trolley) !=
        cottonFarmTrolleyWorkers.end())
        return;
    cottonFarmTrolleyWorkers.push_back(trolley);
    trolley->SetFromSave(data);
}

// Sends at most one trolley per call. The search ends at the first parked one, whether it leaves
// or there is no cotton to fetch, so trolleys are preferred in purchase order.
void CottonFarmTrollyWorkerHandler::GetIdleTrolly() {
    for (CottonFarmTrolleyWorker* trolley : cottonFarmTrolleyWorkers) {
        if (trolley->GetTrollyPlace() == TrollyPlace::AtDestination && CheckForMove()) {
            if (GetCottonBundleAvailed()) trolley->Move_Destination_Farm();
            return;
        }
    }
}

void CottonFarmTrollyWorkerHandler::AwakePlayer() {
    for (CottonFarmTrolleyWorker* trolley : cottonFarmTrolleyWorkers) trolley->MoveOnClick();
    runtime_.scheduler.After(this, kDispatchAfterWake, [this] { GetIdleTrolly(); });
}

// A trolley already heading for the farm blocks another, from whichever side it comes. One
// standing at the farm does not.
bool CottonFarmTrollyWorkerHandler::CheckForMove() const {
    if (GetRemainingStorage() == 0) return false;
    for (const CottonFarmTrolleyWorker* trolley : cottonFarmTrolleyWorkers) {
        const TrollyPlace place = trolley->GetTrollyPlace();
        if (place == TrollyPlace::OnWayDestinationToFarm || place == TrollyPlace::OnWayStorageToFarm)
            return false;
    }
    return true;
}

// Also refreshes cottonBundlesCount, which the trolley reads when it loads, so it must be called
// before that field is used. Without a farm storage the count is zero.
bool CottonFarmTrollyWorkerHandler::GetCottonBundleAvailed() {
    cottonBundlesCount = collectCotton ? collectCotton->cottonBundles.ShownCount() : 0;
    return cottonBundlesCount > 0;
}

bool CottonFarmTrollyWorkerHandler::IsAnyTrollyIdle() const {
    return std::any_of(
        cottonFarmTrolleyWorkers.begin(), cottonFarmTrolleyWorkers.end(),
        [](const CottonFarmTrolleyWorker* t) { return t->GetTrollyPlace() == TrollyPlace::AtDestination; });
}

// With 20 slots, 12 stored and 4 on the way, 4 are left.
int CottonFarmTrollyWorkerHandler::GetRemainingStorage() const {
    return storageCapacity - currentStorage - cottonBundleOnWayCount;
}

void CottonFarmTrollyWorkerHandler::OnWayCottonBundleCount(int value) {
    GameData& data = manager_.Database().gameData;
    // Runs only for an unload. Each bundle is stored and reported singly, so the manager list sees
    // every delivery total in turn.
    for (int i = 0; i < -value; ++i) {
        fectoryCottonBundleStorage.Add();
        SetCurrentStorage(+1);
        data.farmTrollyDeliveryTotal += 1;
        hooks_.ManagerList().FarmTrollyDelivered(data.farmTrollyDeliveryTotal,
                                                 data.needTotalCottonBundleDeliver);
    }
    // Ends the reservation: unloading 3 raises the stock by 3 and lowers this by 3, so the
    // remaining room is the same before and after.
    cottonBundleOnWayCount += value;
}

// The only place where a change of stock is written to the saved data; the slot row is updated
// separately by the callers.
void CottonFarmTrollyWorkerHandler::SetCurrentStorage(int delta) {
    currentStorage = std::max(0, currentStorage + delta);
    manager_.Database().gameData.cottonFectoryStorage = currentStorage;
}

void CottonFarmTrollyWorkerHandler::RemoveStorage(int count) {
    for (int i = 0; i < count; ++i) {
        SetCurrentStorage(-1);
        fectoryCottonBundleStorage.Remove();
    }
    // One dispatch after the whole batch, when all the freed room can be seen.
    GetIdleTrolly();
}

}  // namespace lw
