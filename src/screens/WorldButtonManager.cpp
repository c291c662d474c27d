#include "screens/WorldButtonManager.h"

#include "core/GameDatabase.h"
#include "platform/base/Log.h"
#include "screens/CameraController.h"
#include "services/AnalyticsEvents.h"

namespace lw {

WorldButtonManager* WorldButtonManager::instance = nullptr;

WorldButtonManager::WorldButtonManager(GameDatabase& database) : gameDatabase(&database) {
    if (!instance) instance = this;
}

WorldButtonManager::~WorldButtonManager() {
    if (instance == this) instance = nullptr;
}

GameData& WorldButtonManager::Data() const { return gameDatabase->gameData; }

const char* WorldButtonManager::MachinesName(Machines machines) {
    switch (machines) {
        case Machines::Boobin:
            return "Boobin";
        case Machines::Loom:
            return "Loom";
        case Machines::Coloring:
            return "Coloring";
        case Machines::Printing:
            return "Printing";
        case Machines::Embroidery:
            return "Embroidery";
        case Machines::CottonBundleWorker:
            return "CottonBundleWorker";
        case Machines::FectoryCottonBundleStorageWorker:
            return "FectoryCottonBundleStorageWorker";
        case Machines::Farm:
            return "Farm";
        case Machines::PackagingWorker:
            return "PackagingWorker";
        case Machines::None:
            return "None";
        case Machines::ManagerArea:
            return "ManagerArea";
        case Machines::ForkLiftBobbineStorageWorker:
            return "ForkLiftBobbineStorageWorker";
        case Machines::ForkLiftLoomWorker:
            return "ForkLiftLoomWorker";
        case Machines::ForkLiftWhiteClothWorker:
            return "ForkLiftWhiteClothWorker";
        case Machines::VIPInvestor:
            return "VIPInvestor";
        case Machines::StatisitcsArea:
            return "StatisitcsArea";
    }
    return "Unknown";
}

template <class F>
bool WorldButtonManager::Reach(const F& action, const char* what) const {
    if (action) return true;
    Log::Info("World tap: {} is not built yet", what);
    return false;
}

void WorldButtonManager::ButtonClicked(const std::string& machineId, Machines machines,
                                       BobbinBaseValidation* baseValidation) {
    currentCleaningMachine = nullptr;
    for (MachineDataTest& m : Data().machineDataTests) {
        if (m.machineId == machineId) {
            currentCleaningMachine = &m;
            break;
        }
    }
    switch (machines) {
        case Machines::Boobin:
        case Machines::Loom:
            if (Reach(targets.selectMachine, "the machine screen"))
                targets.selectMachine(machines, baseValidation);
            selectedMachine = machines;
            selectedValidation = baseValidation;
            break;
        case Machines::Coloring:
        case Machines::Printing:
        case Machines::Embroidery:
            Log::Info("Move camera to + {}", MachinesName(machines));
            if (Reach(targets.showMachineScreen, "the machine screen")) targets.showMachineScreen();
            break;
        case Machines::CottonBundleWorker:
            if (targets.isTrollySleeping && targets.isTrollySleeping())
                WakeFarmTrollies();
            else
                OpenVehicleTab(0);
            break;
        case Machines::FectoryCottonBundleStorageWorker:
            OpenVehicleTab(1);
            break;
        case Machines::Farm:
            if (Reach(targets.hideFarmArrow, "the farm's tutorial hand")) targets.hideFarmArrow();
            if (Reach(targets.openFarmScreen, "the farm screen")) targets.openFarmScreen();
            break;
        case Machines::PackagingWorker:
            TapPackagingWorker();
            break;
        case Machines::None:
            break;
        case Machines::ManagerArea:
            if (Reach(targets.openManagerList, "the manager list")) targets.openManagerList();
            break;
        case Machines::ForkLiftBobbineStorageWorker:
            OpenVehicleTab(2);
            break;
        case Machines::ForkLiftLoomWorker:
            OpenVehicleTab(3);
            break;
        case Machines::ForkLiftWhiteClothWorker:
            OpenVehicleTab(4);
            break;
        case Machines::VIPInvestor:
            Log::Info("Click On investor");
            if (Reach(targets.openVipOffer, "the VIP offer")) targets.openVipOffer();
            break;
        case Machines::StatisitcsArea:
            if (Reach(targets.openStatistics, "the statistics screen")) targets.openStatistics();
            break;
    }
}

void WorldButtonManager::OpenVehicleTab(int tab) {
    if (Reach(targets.openVehicleScreen, "the vehicle screen")) targets.openVehicleScreen(tab);
}

void WorldButtonManager::WakeFarmTrollies() {
    if (Reach(targets.awakeFarmTrollies, "the farm trolleys")) targets.awakeFarmTrollies();
    GameData& data = Data();
    data.farmForkliftAwakeCount += 1;
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::forklift_awake, AnalyticsEvents::forklift_farm,
                                     std::to_string(data.farmForkliftAwakeCount));
}

// Before its first sleep countdown the packaging worker cannot be asleep; a worker whose state
// cannot be asked (not in the scene) counts as awake.
void WorldButtonManager::TapPackagingWorker() {
    GameData& data = Data();
    const bool awake = !targets.isPackagingWorkerAwake || targets.isPackagingWorkerAwake();
    if (!data.isPackagingWorkerStartSleepCountDownFirstTime || awake) {
        OpenVehicleTab(5);
        return;
    }
    ManagerTutorialData& tutorial = gameDatabase->tutorialProgress.packagingTutorialData;
    if (tutorial.tutorialStatus == TutorialStatus::Started) {
        tutorial.managerTutorialIndex = 1;
        if (Reach(targets.updatePackagingTutorialStep, "the packaging tutorial"))
            targets.updatePackagingTutorialStep();
    }
    if (Reach(targets.awakePackagingWorker, "the packaging worker")) targets.awakePackagingWorker();
    data.packagingWorkerAwakeCount += 1;
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::forklift_awake,
                                     AnalyticsEvents::forklift_packaging_worker,
                                     std::to_string(data.packagingWorkerAwakeCount));
}

void WorldButtonManager::MoveCameraToObject(Vec3 position) {
    if (cameraController) cameraController->OnOpenUI(position);
}

void WorldButtonManager::ResetCamera() {
    if (cameraController) cameraController->OnCloseUI();
}

}  // namespace lw
