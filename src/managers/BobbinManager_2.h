#pragma once
#include "managers/MachineWorkerManager.h"

namespace lw {

// The second bobbin machine's manager. It has no figure; its record is saved and loaded like
// every other manager's, so its level survives a restart.
class BobbinManager_2 : public MachineWorkerManager {
public:
    using MachineWorkerManager::MachineWorkerManager;
};

}  // namespace lw
