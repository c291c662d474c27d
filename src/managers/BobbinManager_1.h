#pragma once
#include "managers/MachineWorkerManager.h"

namespace lw {

class Node;

// The manager of the first bobbin machine, with a figure walking beside it. Cards reach it, as
// every manager, through AddCard() (ManagerBase); a puzzle reward's card goes to the manager that
// needs it most (ManagerHandler::GiveRewardCard).
class BobbinManager_1 : public MachineWorkerManager {
public:
    using MachineWorkerManager::MachineWorkerManager;

    Node* bobbineManagerObj = nullptr;  // the figure, a scene object

    Node* Figure() const override { return bobbineManagerObj; }
};

}  // namespace lw
