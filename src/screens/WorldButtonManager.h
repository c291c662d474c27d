#pragma once
#include <string>

#include "core/Types.h"
#include "platform/base/Math.h"
#include "screens/WorldTapTargets.h"

namespace lw {

class BobbinBaseValidation;
class CameraController;
class GameDatabase;
struct GameData;
struct MachineDataTest;

// The one receiver of world taps: it dispatches a tap on the tapped object's `Machines` kind (the
// machine screen, a vehicle screen tab or a wake-up, the farm, the manager office, the investor,
// the statistics board) and focuses the camera while a screen is open. The first one made becomes
// the static `instance`. Screens and stations are reached through `targets`.
//
// It keeps the selection from one tap to the next: `currentCleaningMachine` points into
// GameData::machineDataTests and is valid until that list is replaced (a load or a new game).
// Nothing here is saved. Owned by the scene; the camera and database are not owned.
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

    // Dispatches a tap (or a selection made by the machine screen): first the machine record of
    // `machineId` becomes the current one (none when no record has that id), then by kind.
    void ButtonClicked(const std::string& machineId, Machines machines, BobbinBaseValidation* baseValidation);
    // Focuses the camera on a world point while a screen is open, and releases it.
    void MoveCameraToObject(Vec3 position);
    void ResetCamera();

    // The enumerator's name ("Boobin", "StatisitcsArea"); also what tap-target nodes carry as kind.
    static const char* MachinesName(Machines machines);

private:
    void WakeFarmTrollies();
    void TapPackagingWorker();
    void OpenVehicleTab(int tab);
    // Runs `action` when the target exists; otherwise logs that `what` is not built yet.
    template <class F>
    bool Reach(const F& action, const char* what) const;

    GameData& Data() const;
};

}  // namespace lw
