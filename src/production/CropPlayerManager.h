#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "currency/IdleCurrency.h"
#include "platform/base/Math.h"
#include "platform/base/Scheduler.h"
#include "platform/scene/AnimatorData.h"
#include "platform/scene/SlotStorage.h"
#include "production/Types.h"

namespace lw {

class CollectCotton;
class CottonFarmTrollyWorkerHandler;
class GameManager;
struct Runtime;
class GrowCotton;
class Node;
struct ProductionHooks;

// Owns the hired cotton collectors and the farm storage: sends standing collectors to ripe plots
// (never more at work than free storage slots), counts the bundles (saved as
// GameData::farmStorage) and tells the farm trolleys when a bundle lands. The farm storage's
// next-slot index is the slot row's count (cottonBundles.Count()). Owned by the scene's production
// objects; the template, plots and slots belong to the scene.
class CropPlayerManager : public Behaviour {
public:
    static constexpr float kPickingHapticInterval = 3.0f;
    // Collectors are spawned this far apart (along -x) from the template's spot.
    static constexpr float kSpawnSpacing = 2.0f;
    // Buds per plant: COTTON_PLUCK_TIME = productivity / kBudsPerPlant.
    static constexpr float kBudsPerPlant = 5.0f;
    // The child of the collector template that shows the picking effect.
    static constexpr const char* kPickParticleName = "PickParticle";

    CropPlayerManager(GameManager& manager, const ProductionHooks& hooks, std::vector<Node*> storageSlots);
    ~CropPlayerManager() override;
    CropPlayerManager(const CropPlayerManager&) = delete;
    CropPlayerManager& operator=(const CropPlayerManager&) = delete;

    std::vector<std::unique_ptr<CollectCotton>> listOfCropPlayer;
    Node* cropPlayer = nullptr;  // the collector template (kept hidden)
    AnimatorData cropPlayerAnimator;
    FarmWorkerSettings collectorSettings{"Idle", "Walk", "Pluck", 5.0f, 0.0f};
    std::vector<GrowCotton*> listOfCottonPlant;
    SlotStorage cottonBundles;
    int storageCapacity = 0;
    int currentStorage = 0;
    // The time to pick one bud, shared by all collectors: set each time a collector is sent, so
    // collectors already picking take the new value at their next bud.
    float COTTON_PLUCK_TIME = 1.0f;
    IdleCurrency cropPlayerTotalIncome;
    CottonFarmTrollyWorkerHandler* farmTrollyHandler = nullptr;

    // n > 0: n collectors for a load; n = 0: one hire. Then sends them to work.
    void SpawnPlayer(int n);
    void StartWorking();
    // (has room, room).
    std::pair<bool, int> CheckStorage() const;
    void setCurrentStorage(int delta);
    // One bundle loaded on a farm trolley.
    void RemoveStorage();
    int GetCurrentStorage() const { return currentStorage; }
    int cottonBundleIndex() const { return cottonBundles.Count(); }
    // Money per minute of all collectors, for the screens.
    IdleCurrency GetCropPlayerIncome();
    // What one finished bundle pays now: cropWorkerIncome x productivity x purchased / 60.
    IdleCurrency BundlePay() const;
    void CheckForStartHaptic();
    void StopHaptic();
    bool IsHapticRunning() const;

    // The farm storage after a load: count and next slot from the saved count.
    void RestoreStorage(int farmStorage);

    void Update() override;

private:
    CollectCotton& AddCollector(Vec3 localPosition);
    int WorkingCount() const;

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
    const ProductionHooks& hooks_;
    ScheduleHandle haptic_ = 0;
};

}  // namespace lw
