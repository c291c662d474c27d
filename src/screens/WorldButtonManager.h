#pragma once
#include <string>

#include "core/Types.h"
#include "currency/IdleCurrency.h"
#include "platform/base/Math.h"
#include "screens/WorldTapTargets.h"

namespace lw {

class BobbinBaseValidation;
class CameraController;
class GameDatabase;
class GameManager;
class MachineUpgrade;
class MachineView;
class ManagerHandler;
class MillObjects;
class ScreenTutorialHook;
class UnLockMachine;
struct GameData;
struct MachineDataTest;

// The one receiver of world taps: it dispatches a tap on the tapped object's `Machines` kind (the
// machine screen, a vehicle screen tab or a wake-up, the farm, the manager office, the investor,
// the statistics board) and focuses the camera while a screen is open. The first one made becomes
// the static `instance`. Screens and stations are reached through `targets`.
//
// It also drives the machine screen: a tap on a bobbin machine or a loom (or a selection the screen
// makes) selects the machine and fills the screen's income, optimisation or build block and its
// buttons from the money; the screen's held buttons run UpdateIncomeButton / UpdateMachineButton
// (the economy's MachineUpgrade rules) and its build button UnLockMachine. Without the screen or
// the rules (not built yet) those steps log and do nothing.
//
// It keeps the selection from one tap to the next: `currentCleaningMachine` points into
// GameData::machineDataTests and is valid until that list is replaced (a load or a new game).
// Nothing here is saved. Owned by the scene; nothing it points to is owned.
class WorldButtonManager {
public:
    explicit WorldButtonManager(GameDatabase& database);
    ~WorldButtonManager();
    WorldButtonManager(const WorldButtonManager&) = delete;
    WorldButtonManager& operator=(const WorldButtonManager&) = delete;

    static WorldButtonManager* instance;

    CameraController* cameraController = nullptr;
    GameDatabase* gameDatabase;
    MachineDataTest* currentCleaningMachine = nullptr;
    Machines selectedMachine = Machines::Boobin;  // only Boobin or Loom is stored
    BobbinBaseValidation* selectedValidation = nullptr;
    std::string checkLevelReached;
    WorldTapTargets targets;

    // --- the machine screen and what it needs (set by the scene builder) ---
    GameManager* gameManager = nullptr;  // the money
    MachineView* machineView = nullptr;
    MachineUpgrade* machineUpgrade = nullptr;
    ManagerHandler* managerHandler = nullptr;  // the manager shown for a machine
    MillObjects* mill = nullptr;               // the bobbin machines' tutorial hands
    lw::UnLockMachine* unLockMachine = nullptr;
    const ScreenTutorialHook* tutorial = nullptr;

    // Dispatches a tap (or a selection made by the machine screen): first the machine record of
    // `machineId` becomes the current one (none when no record has that id), then by kind.
    void ButtonClicked(const std::string& machineId, Machines machines, BobbinBaseValidation* baseValidation);
    // Focuses the camera on a world point while a screen is open, and releases it.
    void MoveCameraToObject(Vec3 position);
    void ResetCamera();

    // One income upgrade and one optimisation step of the selected machine (the screen offers
    // them only while the money covers the price).
    void UpdateIncomeButton();
    void UpdateMachineButton();
    // The two upgrade buttons from the money, with strict comparisons (a price equal to the money
    // is not covered here, while selecting a machine offers it). Nothing without a selection.
    void UpdateButtonView();
    // Builds the selected machine (the screen's build button); CanUnLockMachine tells whether the
    // selected machine is not built and its price is covered.
    void UnLockMachine();
    bool CanUnLockMachine() const;

    // The enumerator's name ("Boobin", "StatisitcsArea"); also what tap-target nodes carry as kind.
    static const char* MachinesName(Machines machines);

private:
    void SelectMachine(Machines machines, BobbinBaseValidation* baseValidation);
    void FillBuiltMachine(MachineDataTest& m, Machines machines, BobbinBaseValidation* baseValidation);
    IdleCurrency Money() const;
    void WakeFarmTrollies();
    void TapPackagingWorker();
    void OpenVehicleTab(int tab);
    // Runs `action` when the target exists; otherwise logs that `what` is not built yet.
    template <class F>
    bool Reach(const F& action, const char* what) const;

    GameData& Data() const;
};

}  // namespace lw
