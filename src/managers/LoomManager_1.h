#pragma once
#include "managers/MachineWorkerManager.h"

namespace lw {

class Node;

// A loom's manager, with a figure walking beside the loom.
class LoomManager_1 : public MachineWorkerManager {
public:
    using MachineWorkerManager::MachineWorkerManager;

    Node* loomManagerObj = nullptr;  // the figure, a scene object

    Node* Figure() const override { return loomManagerObj; }
};

}  // namespace lw
