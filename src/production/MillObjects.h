#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/Hooks.h"
#include "platform/ui/Widget.h"
#include "production/MillHooks.h"

namespace lw {

class BobbinMachineHandler;
class BobbinMachineManager;
class BobbinStorageWorker;
class CashCollectOnObject;
class CashCollectWorldButtonManager;
class FirstLoomOffer;
class LoomMachine;
class LoomMachineManager;
class LoomWorker;
class LoomWorkerHandler;
class PackagingTruckHandler;
class SplinePath;
class PackagingWorker;
class WhiteClothStorage;
class WhiteClothWorker;

// Keeps the mill's stations together for the life of the scene: the bobbin machines, the bobbin
// forklift and store, the looms and their workers, the cloth worker and warehouse, the packaging
// worker and the truck, the store-income taps, the first loom's offer at a standstill, and the hooks through
// which they reach the order, the tutorial and the screens. It is the stations' part of the load sequence
// (IStationRestore): every call first goes to the restore installed before it (the farm's), then restores the
// mill. An empty, hidden widget of the UI tree, so the scene's UI tree owns it; it outlives the game manager
// and the behaviour list, and the stations' destructors touch neither.
class MillObjects : public Widget, public IStationRestore {
public:
    static constexpr const char* kName = "MillObjects";

    explicit MillObjects(std::string widgetName = kName);
    ~MillObjects() override;

    MillHooks hooks;
    IStationRestore* previousRestore = nullptr;

    std::array<std::unique_ptr<BobbinMachineManager>, 2> bobbinMachines;
    std::unique_ptr<BobbinMachineHandler> bobbinMachineHandler;
    std::unique_ptr<BobbinStorageWorker> bobbinStorageWorker;
    std::array<std::unique_ptr<LoomMachine>, 3> looms;
    std::unique_ptr<LoomMachineManager> loomMachineManager;
    std::array<std::unique_ptr<LoomWorker>, 2> loomWorkers;
    std::unique_ptr<LoomWorkerHandler> loomWorkerHandler;
    std::unique_ptr<WhiteClothStorage> whiteClothStorage;
    std::unique_ptr<WhiteClothWorker> whiteClothWorker;
    std::unique_ptr<PackagingWorker> packagingWorker;
    std::unique_ptr<PackagingTruckHandler> packagingTruckHandler;
    std::unique_ptr<CashCollectWorldButtonManager> cashCollectWorldButtonManager;
    std::vector<std::unique_ptr<CashCollectOnObject>> cashCollectOnObjects;
    std::unique_ptr<FirstLoomOffer> firstLoomOffer;
    std::vector<std::unique_ptr<SplinePath>> paths;
    // Objects the scene builder keeps alive with the stations (adapters of other folders' hooks).
    std::vector<std::shared_ptr<void>> keepAlive;

    // --- IStationRestore ---
    // The packaging worker (when its first countdown had started) and the bobbin forklift's capacity.
    void RestoreFarm(GameData& data) override;
    void RestorePlots(GameData& data) override;
    void RestoreFactoryCottonStorage(GameData& data) override;
    void RestoreBobbinMachines(GameData& data) override;
    void RestoreLoomStorage(GameData& data) override;
    void RestoreLooms(GameData& data) override;
    void RestoreWhiteClothStorage(GameData& data) override;
    void StartPrestigeGame(GameData& data) override;
    void ApplyNewGameCapacities(GameData& data) override;

private:
    IStationRestore& Previous() const { return previousRestore ? *previousRestore : nullRestore_; }
    static inline IStationRestore nullRestore_;
};

}  // namespace lw
