#pragma once
#include <string>
#include <vector>

#include "platform/scene/SlotStorage.h"
#include "production/ProductionHooks.h"

namespace lw {

class Node;
class SplinePath;

// Stands in for the first bobbin machine until that station exists: its input row keeps every
// bundle the factory cotton storage worker brings (nothing is processed), it hands the worker its
// machine-1 legs by stop name, and as the only machine it is always the one chosen. Owned by the
// scene's production objects; the slot nodes and paths belong to the scene.
class BobbinMachinePlaceholder : public IBobbinMachineInput, public IBobbinMachineChooser {
public:
    explicit BobbinMachinePlaceholder(std::vector<Node*> inputSlots) : input(std::move(inputSlots)) {}

    SlotStorage input;
    SplinePath* destination_to_Storage = nullptr;
    SplinePath* storage_to_Machine = nullptr;
    SplinePath* machine_to_Storage = nullptr;
    SplinePath* machine_to_Destination = nullptr;

    int InputCount() const override { return input.Count(); }
    void SetInputStorage() override { input.Add(); }
    SplinePath* GetPath(const std::string& name) override;
    IBobbinMachineInput* GetIdleMachine() override { return this; }
};

}  // namespace lw
