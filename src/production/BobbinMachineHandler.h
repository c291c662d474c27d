#pragma once
#include "production/ProductionHooks.h"

namespace lw {

class BobbinMachineManager;
class BobbinStorageWorker;
class GameManager;
class Widget;

// Chooses between the two bobbin machines: the one the factory cotton storage worker feeds next
// and the one the bobbin storage worker empties next. Machine 2 takes part in feeding only while
// GameData.bobbineMachineUnlock_2 is set. Owned by the scene's mill objects.
class BobbinMachineHandler : public IBobbinMachineChooser {
public:
    explicit BobbinMachineHandler(GameManager& manager);

    BobbinMachineManager* bobbinMachineManager_1 = nullptr;
    BobbinMachineManager* bobbinMachineManager_2 = nullptr;
    BobbinMachineManager* bobbinMachineManager = nullptr;  // the machine chosen last
    BobbinStorageWorker* bobbinStorageWorker = nullptr;
    Widget* machineEvoleParticleHolder = nullptr;

    // Machine 1, unless machine 2 is unlocked, machine 1 holds a bundle and machine 2's input is
    // empty or no fuller than machine 1's (ties go to machine 2). Stored as bobbinMachineManager.
    IBobbinMachineInput* GetIdleMachine() override;
    BobbinMachineManager* GetIdleBobbinMachine();
    // Machine 1 when machine 2 has fewer bobbins waiting, else machine 2 when it has any, else none.
    BobbinMachineManager* GetMachineIndexMaxOutPut() const;
    void ShowMachineEvolveParticle();

private:
    GameManager& manager_;
};

}  // namespace lw
