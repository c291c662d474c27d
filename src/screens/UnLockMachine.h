#pragma once

namespace lw {

class GameManager;
class MillObjects;
class MissionProgress;
class WorldButtonManager;
struct MachineDataTest;

// The machine screen's build button, as a headless operation: builds the machine the world-button
// manager has selected (its currentCleaningMachine, selectedMachine and selectedValidation). It
// pays the record's machineUnlockPrice, marks the record built, counts and reports the unlock, puts
// a loom into the world and selects the machine again; a loom bought during the loom-purchase
// tutorial completes that step. The screen offers the button only while the selected machine is
// not built and the money covers its price (CanUnLock). The game is not saved here; the next full
// save stores the flags and counters. The world-button manager's UnLockMachine() runs Build().
//
// The mill's looms, the mill's screen hooks and the mission progress are optional; without them
// the record and the counters still change. Owned by whoever builds it; nothing it refers to is
// owned.
class UnLockMachine {
public:
    UnLockMachine(GameManager& manager, WorldButtonManager& worldButtonManager);

    MillObjects* mill = nullptr;
    MissionProgress* missions = nullptr;

    // A machine is selected, it is not built and its price is not above the money.
    bool CanUnLock() const;
    // Builds the selected machine; does nothing when CanUnLock() is false.
    void Build();

private:
    void BuildLoom(MachineDataTest& m);

    GameManager& manager_;
    WorldButtonManager& worldButtonManager_;
};

}  // namespace lw
