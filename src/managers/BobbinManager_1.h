#pragma once
#include "managers/MachineWorkerManager.h"

namespace lw {

class Node;

// The manager of the first bobbin machine, with a figure walking beside it. It is the manager that gains
// cards from rewards.
class BobbinManager_1 : public MachineWorkerManager {
public:
    using MachineWorkerManager::MachineWorkerManager;

    Node* bobbineManagerObj = nullptr;  // the figure, a scene object

    Node* Figure() const override { return bobbineManagerObj; }

    // One more card towards the next level-up.
    void AddCard() { managerCommanData.currentCardTotal += 1; }
};

}  // namespace lw
