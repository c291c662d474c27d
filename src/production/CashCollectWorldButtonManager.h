#pragma once
#include "production/Types.h"

namespace lw {

class BobbinMachineManager;
class LoomMachine;

// Sends a tap on a store-income sign to the machine it stands for. Owned by the scene's mill objects.
class CashCollectWorldButtonManager {
public:
    BobbinMachineManager* bobbinMachineManager_1 = nullptr;
    LoomMachine* loomMachine_1 = nullptr;
    LoomMachine* loomMachine_2 = nullptr;
    LoomMachine* loomMachine_3 = nullptr;

    // bobbin_1 and loom_1..3 collect (CollectCash); none and bobbin_2 do nothing.
    void CashCollectClicked(CashCollectFrom from);
};

}  // namespace lw
