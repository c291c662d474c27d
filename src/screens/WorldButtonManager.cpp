/*
 * Routes a tap on a world object to the screen or station behind it, and keeps the tapped machine
 * selected for the upgrade and build buttons that follow. Control enters at ButtonClicked, which
 * looks up the machine record and then switches on the kind. Bobbin machines and looms continue
 * through SelectMachine and, once built, FillBuiltMachine; the other stations are mostly reached
 * through optional callbacks that are tested before use. The upgrade methods take no machine
 * argument and work on the record the latest tap left behind, so a tap on a machine must come
 * first. Waking a sleeping worker also raises a counter in the game data and reports it to
 * analytics.
 */
#include "screens/WorldButtonManager.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "economy/MachineUpgrade.h"
#include "managers/ManagerHandler.h"
#include "platform/base/Log.h"
#include "production/BobbinMachineManager.h"
#include "production/MillObjects.h"
#include "screens/CameraController.h"
#include "screens/MachineView.h"
#include "screens/ScreenTutorial.h"
#include "screens/UnLockMachine.h"
#include "services/AnalyticsEvents.h"

namespace lw {

WorldButtonManager* WorldButtonManager::instance = nullptr;

// A second manager made while the first lives works on its own members but does not replace
// `instance`.
WorldButtonManager::WorldButtonManager(GameDatabase& database) : gameDatabase(&database) {
    if (!instance) instance = this;
}

// The comparison keeps a later manager's destruction from clearing the pointer to the first one.
// When the first goes, `instance` becomes null and no surviving manager takes its place.
WorldButtonManager::~WorldButtonManager() {
    if (instance == this) instance = nullptr;
}

// Hands out a mutable reference even from a const method, because the record pointer and the wake
// counters refer to the database's own data and not to a copy.
GameData& WorldButtonManager::Data() const { return gameDatabase->gameData; }

// The returned texts are literals, so callers may keep the pointer. Their spelling has to stay
// equal to the kind text that tap-target nodes carry, odd forms included.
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
    // Reached only by a value outside the listed enumerators, such as one cast from a bad number.
    return "Unknown";
}

// Only tests the callback and logs when it is empty; the caller makes the call itself after a true
// result. That lets one helper serve callbacks with different parameter lists.
template <class F>
bool WorldButtonManager::Reach(const F& action, const char* what) const {
    if (action) return true;
    Log::Info("World tap: {} is not built yet", what);
    return false;
}

void WorldButtonManager::ButtonClicked(const std::string& machineId, Machines machines,
                                       BobbinBaseValidation* baseValidation) {
    // Cleared before the search so that an unknown id leaves no record selected, not the previous
    // one. This happens for each kind of tap, whereas selectedMachine and selectedValidation
    // change only in SelectMachine.
    currentCleaningMachine = nullptr;
    // Iterates by reference because the address of the element is kept; a copy would dangle after
    // the loop. With duplicate ids the first record wins.
    for (MachineDataTest& m : Data().machineDataTests) {
        if (m.machineId == machineId) {
            currentCleaningMachine = &m;
            break;
        }
    }
    switch (machines) {
        case Machines::Boobin:
        case Machines::Loom:
            SelectMachine(machines, baseValidation);
            break;
        case Machines::Coloring:
        case Machines::Printing:
        case Machines::Embroidery:
            Log::Info("Move camera to + {}", MachinesName(machines));
            if (machineView)
                machineView->Display();
            else
                Log::Info("World tap: the machine screen is not built yet");
            break;
        case Machines::CottonBundleWorker:
            // When no sleep query is set the trolleys count as awake, and the tap opens their tab.
            if (targets.isTrollySleeping && targets.isTrollySleeping())
                WakeFarmTrollies();
            else
                OpenVehicleTab(0);
            break;
        case Machines::FectoryCottonBundleStorageWorker:
            OpenVehicleTab(1);
            break;
        case Machines::Farm:
            // The two callbacks are tested separately, so a missing tutorial hand does not stop
            // the farm screen from opening.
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

// Without a game manager the balance is IdleCurrency(0, 0), so positive prices count as not
// covered.
IdleCurrency WorldButtonManager::Money() const {
    return gameManager ? gameManager->Gameplay().income() : IdleCurrency(0, 0);
}

// The selection's steps for a bobbin machine or a loom; m is the record just found for the tap.
void WorldButtonManager::SelectMachine(Machines machines, BobbinBaseValidation* baseValidation) {
    // The kind and validation are stored even without a screen, so the selection is the same on
    // both paths.
    if (!machineView) {
        Log::Info("World tap: the machine screen is not built yet");
        selectedMachine = machines;
        selectedValidation = baseValidation;
        return;
    }
    MachineView& view = *machineView;
    // May be null when the tapped id matched no record. The screen still opens and the selection
    // is still stored, but the block that fills in texts and buttons is skipped.
    MachineDataTest* m = currentCleaningMachine;
    if (machines == Machines::Boobin) {
        if (mill && m)
            for (auto& b : mill->bobbinMachines)
                if (b && b->machineId() == m->machineId) b->HideArrow();
        // Acts only while the main tutorial waits for this tap, so later taps on a bobbin machine
        // do not advance it again.
        if (gameDatabase->tutorialProgress.IsAt(MainTutorialStep::TapBobbinMachine)) {
            if (tutorial) tutorial->Get().NextStep();
            view.ShowTutorialHand();
            view.DisableMachineViewButton();
        }
    }
    view.Display();
    if (machines == Machines::Loom && cameraController) cameraController->ContinueFocus(nullptr);
    if (m) {
        const std::string title = MachineUpgrade::Title(*m);
        MachineWorkerManager* manager =
            managerHandler ? managerHandler->FindMachineWorkerManager(m->managerSubType) : nullptr;
        view.SetManagerData(m->isUnLock, manager, nullptr);
        if (m->isUnLock) {
            FillBuiltMachine(*m, machines, baseValidation);
        } else {
            // An unbuilt machine gets only its price and title. With a price of 500, money of 500
            // gives the normal button and money of 499 the not-enough-money one.
            view.LockMachineData(m->machineUnlockPrice.ToStringInCurrency(), title);
            // The bobbin machine's build button follows the loom's rule: offered when covered.
            if (m->machineUnlockPrice > Money())
                view.SetButtonNotEnoughMoney();
            else
                view.SetNormalButton();
        }
    }
    // Stored last, so during the filling selectedMachine still holds the previous kind; that is
    // why FillBuiltMachine receives the kind as a parameter.
    selectedMachine = machines;
    selectedValidation = baseValidation;
}

// Dereferences machineView without a test; SelectMachine has already returned when it is null.
void WorldButtonManager::FillBuiltMachine(MachineDataTest& m, Machines machines,
                                          BobbinBaseValidation* baseValidation) {
    MachineView& view = *machineView;
    const IdleCurrency money = Money();
    const std::string kindName = MachineUpgrade::KindName(machines);

    IncomeBlock income;
    if (machineUpgrade) {
        income = machineUpgrade->MakeIncomeBlock(m, baseValidation);
    } else {
        // Without the upgrade rules the block is filled straight from the record's stored values.
        income.title = MachineUpgrade::Title(m);
        income.buttonCost = m.machineUpgradeValue.ToStringInCurrency();
        income.income = m.income.ToStringInCurrency();
        income.currentLevel = m.incomeCurrentlevel;
        income.targetLevel = m.nextMaxIncomeLevel;
        income.isUnlock = m.isUnLock;
    }
    income.incomeTitle = "Upgrade " + kindName;
    income.buttonTitle = kUpgradeButtonTitle;
    view.UpdateIncomeText(income);

    // The comparisons below need a plain integer, while the level shown on screen is formatted
    // from the currency value itself.
    const int level = MachineUpgrade::WholeLevel(m.levelNumberOptimize);
    OptimizeBlock optimize;
    // Reuses the title from the income block, which must therefore be filled first.
    optimize.title = income.title;
    optimize.machineTitle = "Optimize " + kindName;
    optimize.buttonCost = m.evolveUpgradeValue.ToStringInCurrency();
    optimize.processTime = m.processing.ToStringInCurrency();
    optimize.level = m.levelNumberOptimize.ToStringInCurrency();
    optimize.evolveLevel = m.nextMaxLevelOptimization;
    optimize.isUnlock = m.isUnLock;
    // The evolve offer starts one level before the next maximum. With a maximum of 25, level 23
    // gives 23 < 24 and a plain upgrade; level 24 gives the evolve title, colour and note.
    const bool belowLimit = level < m.nextMaxLevelOptimization - 1;
    optimize.buttonTitle = belowLimit ? kUpgradeButtonTitle : kEvolveButtonTitle;
    optimize.note = belowLimit ? "" : kReachedMaxLevel;
    optimize.evolveColour = !belowLimit;
    view.UpdateMachineText(optimize);

    // A price equal to the money is covered when a machine is selected.
    const bool incomeCovered = !(money < m.machineUpgradeValue);
    const bool optimizeCovered = !(money < m.evolveUpgradeValue);
    if (machines == Machines::Boobin) {
        view.SetIncomeButton(incomeCovered);
        // Bobbin machines pass a second flag, true at exactly level 25 or 50; looms pass only
        // whether the price is covered.
        view.SetOptimizeButtonState(optimizeCovered, level == 25 || level == 50);
    } else {
        view.SetIncomeButton(incomeCovered);
        view.SetOptimizeButton(optimizeCovered);
    }
    // Must follow the money checks, because at the limit the button is switched off and hidden
    // whatever the balance. The other branch shows it again, since the same screen may have hidden
    // it for the machine selected before.
    if (level >= m.levelOptimizationLimit) {
        view.SetOptimizeButton(false);
        view.ShowOptimizeButton(false);
    } else {
        view.ShowOptimizeButton(true);
    }
}

// Passes on the validation stored by the last SelectMachine, which may be null.
void WorldButtonManager::UpdateIncomeButton() {
    if (!currentCleaningMachine || !machineUpgrade) {
        Log::Info("Machine screen: no machine or no upgrade rules for an income upgrade");
        return;
    }
    machineUpgrade->IncomeUpgrade(*currentCleaningMachine, selectedValidation);
}

void WorldButtonManager::UpdateMachineButton() {
    if (!currentCleaningMachine || !machineUpgrade) {
        Log::Info("Machine screen: no machine or no upgrade rules for an optimisation");
        return;
    }
    machineUpgrade->Optimize(*currentCleaningMachine);
    // Read after Optimize, so the text kept is the screen's note as it stands once the step has
    // run.
    if (machineView) checkLevelReached = machineView->reachedMaxNote;
}

void WorldButtonManager::UpdateButtonView() {
    if (!currentCleaningMachine || !machineView) return;
    const IdleCurrency money = Money();
    machineView->SetIncomeButton(currentCleaningMachine->machineUpgradeValue < money);
    machineView->SetOptimizeButton(currentCleaningMachine->evolveUpgradeValue < money);
}

// Within the class this method's name hides the type of the same name, so the member is declared
// as lw::UnLockMachine.
void WorldButtonManager::UnLockMachine() {
    if (!unLockMachine) {
        Log::Info("Machine screen: building is not set up yet");
        return;
    }
    unLockMachine->Build();
}

bool WorldButtonManager::CanUnLockMachine() const { return unLockMachine && unLockMachine->CanUnLock(); }

// Tab numbers are literals at the call sites: 0 cotton bundle worker, 1 factory cotton bundle
// storage worker, 2 to 4 the bobbin, loom and white cloth forklifts, 5 packaging worker.
// Reordering the screen's tabs means changing them there.
void WorldButtonManager::OpenVehicleTab(int tab) {
    if (Reach(targets.openVehicleScreen, "the vehicle screen")) targets.openVehicleScreen(tab);
}

void WorldButtonManager::WakeFarmTrollies() {
    // Counted first: the countdown that the wake restarts reads it (the line was woken).
    GameData& data = Data();
    data.farmForkliftAwakeCount += 1;
    if (Reach(targets.awakeFarmTrollies, "the farm trolleys")) targets.awakeFarmTrollies();
    // Sends the count after the increment: a third wake at prestige index 0 gives the id
    // "prestige_0:forklift_awake:farm:3".
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::forklift_awake, AnalyticsEvents::forklift_farm,
                                     std::to_string(data.farmForkliftAwakeCount));
}

// Before its first sleep countdown the packaging worker cannot be asleep; a worker whose state
// cannot be asked (not in the scene) counts as awake.
void WorldButtonManager::TapPackagingWorker() {
    GameData& data = Data();
    const bool awake = !targets.isPackagingWorkerAwake || targets.isPackagingWorkerAwake();
    // Either condition alone opens the tab; the wake-up below needs the first countdown to have
    // started and the query to report the worker asleep.
    if (!data.isPackagingWorkerStartSleepCountDownFirstTime || awake) {
        OpenVehicleTab(5);
        return;
    }
    ManagerTutorialData& packaging = gameDatabase->tutorialProgress.packagingTutorialData;
    if (packaging.tutorialStatus == TutorialStatus::Started) {
        // Set before the callback so that the tutorial's update finds the new index. A tutorial in
        // another status is left untouched.
        packaging.managerTutorialIndex = 1;
        if (Reach(targets.updatePackagingTutorialStep, "the packaging tutorial"))
            targets.updatePackagingTutorialStep();
    }
    // Raised before the wake-up, in the same order as for the farm trolleys, and reported below
    // with its new value.
    data.packagingWorkerAwakeCount += 1;
    if (Reach(targets.awakePackagingWorker, "the packaging worker")) targets.awakePackagingWorker();
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::forklift_awake,
                                     AnalyticsEvents::forklift_packaging_worker,
                                     std::to_string(data.packagingWorkerAwakeCount));
}

// The tap dispatch does not call this; a loom selection uses ContinueFocus on the camera
// controller instead.
void WorldButtonManager::MoveCameraToObject(Vec3 position) {
    if (cameraController) cameraController->OnOpenUI(position);
}

void WorldButtonManager::ResetCamera() {
    if (cameraController) cameraController->OnCloseUI();
}

}  // namespace lw
