#pragma once
#include <vector>

#include "platform/scene/SlotStorage.h"

namespace lw {

class AwakeWorker;
class CottonFarmTrolleyWorker;
class CropPlayerManager;
class GameManager;
struct Runtime;
class Node;
struct GameData;
struct ProductionHooks;

// Owns the factory cotton storage and dispatches the farm trolleys: it counts the bundles in the
// storage (saved as GameData::cottonFectoryStorage) and those on their way to it, and sends an
// idle trolley to the farm only while there is room for what it brings and no other trolley is
// heading there. The storage's next-slot index is the slot row's count
// (fectoryCottonBundleStorage.Count()). Owned by the scene's production objects.
class CottonFarmTrollyWorkerHandler {
public:
    static constexpr float kDispatchAfterWake = 0.2f;

    CottonFarmTrollyWorkerHandler(GameManager& manager, const ProductionHooks& hooks,
                                  std::vector<Node*> storageSlots);
    ~CottonFarmTrollyWorkerHandler();
    CottonFarmTrollyWorkerHandler(const CottonFarmTrollyWorkerHandler&) = delete;
    CottonFarmTrollyWorkerHandler& operator=(const CottonFarmTrollyWorkerHandler&) = delete;

    std::vector<CottonFarmTrolleyWorker*> lockFarmTrolly;            // every trolley, purchase order
    std::vector<CottonFarmTrolleyWorker*> cottonFarmTrolleyWorkers;  // the bought ones
    SlotStorage fectoryCottonBundleStorage;
    int storageCapacity = 0;
    int currentStorage = 0;
    int cottonBundleOnWayCount = 0;
    int cottonBundlesCount = 0;  // farm storage bundles, as last counted
    bool isTrollySleeping = false;
    CropPlayerManager* collectCotton = nullptr;  // reaches the farm storage
    AwakeWorker* awakeWorker = nullptr;

    int cottonBundleIndex() const { return fectoryCottonBundleStorage.Count(); }

    // Load sequence: storage count, sleeping flag, the bought trolleys restored, a dispatch.
    void ActiveWorker(GameData& gameData);
    // After currentFarmTrolly has been raised: the next trolley joins.
    void PurchaseNewForkLift();
    void GetIdleTrolly();
    // Wakes every bought trolley; dispatches 0.2 s later.
    void AwakePlayer();
    bool CheckForMove() const;
    bool GetCottonBundleAvailed();
    bool IsAnyTrollyIdle() const;
    bool IsFactoryStorageAvailable() const { return GetRemainingStorage() != 0; }
    // storageCapacity - currentStorage - cottonBundleOnWayCount.
    int GetRemainingStorage() const;
    // value > 0: bundles loaded; value < 0: -value bundles unloaded into the storage.
    void OnWayCottonBundleCount(int value);
    void SetCurrentStorage(int delta);
    // `count` bundles taken by the factory cotton storage worker.
    void RemoveStorage(int count);

private:
    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
    const ProductionHooks& hooks_;
};

}  // namespace lw
