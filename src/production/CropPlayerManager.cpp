/*
 * Hires the collectors, matches free ones to ripe plots and keeps the farm storage count, with its
 * saved copy and visible bundles. The work is driven by storage changes: a delivered bundle or a
 * freed place leads to StartWorking, which sends out no more collectors than the storage has room
 * for. New bundles also prompt the trolley handler, whose trolleys take them away again through
 * RemoveStorage. The collectors hold a reference back to this manager and report each finished
 * bundle to it.
 */
#include "production/CropPlayerManager.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "production/CollectCotton.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/GrowCotton.h"
#include "production/ProductionHooks.h"
#include "services/HapticTouchManager.h"

namespace lw {

namespace {
constexpr int kFarmTrollyTutorialBundles = 3;
}  // namespace

CropPlayerManager::CropPlayerManager(GameManager& manager, const ProductionHooks& hooks,
                                     std::vector<Node*> storageSlots)
    : cottonBundles(std::move(storageSlots)),
      manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks) {
    // Read from cottonBundles because the parameter has been moved from by now; the capacity comes
    // from the slots given.
    storageCapacity = cottonBundles.Capacity();
}

CropPlayerManager::~CropPlayerManager() { runtime_.scheduler.CancelOwner(this); }

CollectCotton& CropPlayerManager::AddCollector(Vec3 localPosition) {
    Node* body = nullptr;
    if (cropPlayer && cropPlayer->GetScene()) {
        body = cropPlayer->GetScene()->Instantiate(cropPlayer, cropPlayer->Parent());
        // The collector is not in the list yet, so the current size is its own index and the first
        // clone gets the suffix _0.
        body->SetName(cropPlayer->Name() + "_" + std::to_string(listOfCropPlayer.size()));
        body->SetLocalPosition(localPosition);
        body->SetActive(true);
    }
    auto collector = std::make_unique<CollectCotton>(manager_, *this, body, Animator(cropPlayerAnimator));
    collector->idleAnimationName = collectorSettings.idleAnimationName;
    collector->walkAnimationName = collectorSettings.walkAnimationName;
    collector->pluckAnimationName = collectorSettings.actionAnimationName;
    collector->MOVEMENT_SPEED = collectorSettings.movementSpeed;
    if (body) collector->pickingParticle = body->FindChild(kPickParticleName);
    collector->standingPoint = localPosition;
    // Must follow SetLocalPosition, since it records where that local spot lies in the world.
    collector->lookAtPoint = body ? body->Position() : localPosition;
    // StartWorking picks a position in listOfCottonPlant and the collector looks it up in
    // cottonCrops, so both need the same plots in the same order. The plots therefore have to be
    // listed before a collector is added.
    collector->cottonCrops = listOfCottonPlant;
    listOfCropPlayer.push_back(std::move(collector));
    return *listOfCropPlayer.back();
}

// A positive n places a whole row, as on a restore; zero or less adds exactly one hire.
void CropPlayerManager::SpawnPlayer(int n) {
    const Vec3 origin = cropPlayer ? cropPlayer->LocalPosition() : Vec3(0.0f);
    if (n > 0) {
        for (int i = 0; i < n; ++i)
            AddCollector(origin - Vec3(kSpawnSpacing * static_cast<float>(i), 0.0f, 0.0f));
    } else {
        // One hire appears at the template's spot and takes the next home spot along the row.
        CollectCotton& hired = AddCollector(origin);
        // The size already includes the hire, so the fourth collector stands 3 spacings from the
        // origin, the same spot the loop above gives for i = 3. AddCollector recorded the
        // template's spot as home, so lookAtPoint has to be worked out again as well.
        hired.standingPoint =
            origin - Vec3(kSpawnSpacing * static_cast<float>(listOfCropPlayer.size() - 1), 0.0f, 0.0f);
        if (hired.Body() && hired.Body()->Parent())
            hired.lookAtPoint = hired.Body()->Parent()->TransformPoint(hired.standingPoint);
        else
            hired.lookAtPoint = hired.standingPoint;
    }
    StartWorking();
    GetCropPlayerIncome();
}

int CropPlayerManager::WorkingCount() const {
    return static_cast<int>(
        std::count_if(listOfCropPlayer.begin(), listOfCropPlayer.end(),
                      [](const auto& c) { return c->workerState == WorkerState::Working; }));
}

// Each working collector will bring one bundle, so those already out are counted against the free
// room. With 10 places, 7 bundles and 2 at work, room is 3 and just one more is sent.
void CropPlayerManager::StartWorking() {
    const auto [hasRoom, room] = CheckStorage();
    if (!hasRoom) return;
    const int working = WorkingCount();
    if (room < working) return;
    int j = working;
    for (auto& collector : listOfCropPlayer) {
        if (j >= room) break;
        if (collector->workerState != WorkerState::Standing) continue;
        for (std::size_t p = 0; p < listOfCottonPlant.size(); ++p) {
            GrowCotton* plot = listOfCottonPlant[p];
            // A reserved plot already has a collector on its way or picking; skipping it keeps two
            // from going to the same plant.
            if (plot->isReserv || plot->cottonPlantState != CottonPlantState::ReadyForCollect) continue;
            collector->index = static_cast<int>(p);
            // Set before MovePlayer so that the job has a picking time. The value is shared, so it
            // also changes the remaining buds of collectors already at work.
            COTTON_PLUCK_TIME = manager_.GetCollectorProductivity() / kBudsPerPlant;
            collector->MovePlayer();
            plot->isReserv = true;
            ++j;
            break;
        }
    }
    if (working == 0) StopHaptic();
}

std::pair<bool, int> CropPlayerManager::CheckStorage() const {
    return {currentStorage < storageCapacity, storageCapacity - currentStorage};
}

void CropPlayerManager::setCurrentStorage(int delta) {
    // The count never drops below zero, and the saved value is written after the clamp.
    currentStorage = std::max(0, currentStorage + delta);
    manager_.Database().gameData.farmStorage = currentStorage;
    // Only arrivals trigger work here. For a removal, RemoveStorage calls StartWorking itself,
    // after the visible bundle is gone as well.
    if (delta > 0) {
        StartWorking();
        if (farmTrollyHandler) farmTrollyHandler->GetIdleTrolly();
    }
    if (manager_.Database().tutorialProgress.IsAt(MainTutorialStep::FarmStoreFills) &&
        currentStorage == kFarmTrollyTutorialBundles)
        hooks_.Tutorial().StartFarmTrollyPurchaseTutorial();
}

void CropPlayerManager::RemoveStorage() {
    setCurrentStorage(-1);
    cottonBundles.Remove();
    StartWorking();
}

IdleCurrency CropPlayerManager::GetCropPlayerIncome() {
    if (listOfCropPlayer.empty()) return cropPlayerTotalIncome;
    const CottonCollector& record = manager_.Database().gameData.viruradOdiData.farmData.cottonCollector;
    // Income per minute scaled to the productivity time and multiplied by the collectors in the
    // list. With an empty list the last total is returned unchanged.
    cropPlayerTotalIncome = record.cropWorkerIncome * manager_.GetCollectorProductivity() / 60.0f *
                            static_cast<int>(listOfCropPlayer.size());
    return cropPlayerTotalIncome;
}

IdleCurrency CropPlayerManager::BundlePay() const {
    const CottonCollector& record = manager_.Database().gameData.viruradOdiData.farmData.cottonCollector;
    // Uses the purchased count from the saved record, not the list size. An income of 120, a
    // productivity of 10 and 3 purchased give 120 * 10 * 3 / 60 = 60.
    return record.cropWorkerIncome * manager_.GetCollectorProductivity() * record.purchased / 60;
}

void CropPlayerManager::CheckForStartHaptic() {
    // A second call while the pulse is running does nothing, so repeated calls do not stack
    // timers.
    if (IsHapticRunning() || WorkingCount() == 0) return;
    HapticTouchManager::LightHapticTouch();
    haptic_ = runtime_.scheduler.Every(
        this, kPickingHapticInterval, [] { HapticTouchManager::LightHapticTouch(); }, kPickingHapticInterval);
}

void CropPlayerManager::StopHaptic() {
    runtime_.scheduler.Cancel(haptic_);
    haptic_ = 0;
}

bool CropPlayerManager::IsHapticRunning() const {
    return haptic_ != 0 && runtime_.scheduler.IsPending(haptic_);
}

void CropPlayerManager::RestoreStorage(int farmStorage) {
    // Sets the count directly instead of through setCurrentStorage, so loading a save sends out no
    // collector or trolley and triggers no tutorial step.
    currentStorage = std::max(0, farmStorage);
    cottonBundles.SetCount(currentStorage);
}

void CropPlayerManager::Update() {
    const float dt = runtime_.clock.DeltaTime();
    // Advances only the animators; walks and picking times run on the shared tweens and scheduler.
    for (auto& collector : listOfCropPlayer) collector->Update(dt);
}

}  // namespace lw
