#pragma once
// Small interfaces through which the farm, the farm trolleys and the factory cotton storage reach
// stations and screens built in other folders (bobbin machines, the tutorial, the camera, the
// manager list). Every method has a do-nothing default, so the chain runs without them.
#include <string>

namespace lw {

class Node;
class SplinePath;

// The input side of one bobbin machine, as the factory cotton storage worker serves it.
class IBobbinMachineInput {
public:
    virtual ~IBobbinMachineInput() = default;
    // Bundles waiting in the machine's input.
    virtual int InputCount() const { return 0; }
    // One bundle delivered into the input.
    virtual void SetInputStorage() {}
    // The storage worker's leg of this machine for a stop name ("Move_Storage_Machine",
    // "Move_Machine_Storage", "Move_Machine_Destination", "Move_Destination_Storage"): the very
    // path objects the worker holds for this machine. Null when the machine has none.
    virtual SplinePath* GetPath(const std::string& /*name*/) { return nullptr; }
};

// Chooses the bobbin machine the storage worker serves next (the one with the fewest waiting).
class IBobbinMachineChooser {
public:
    virtual ~IBobbinMachineChooser() = default;
    // Null keeps the machine served last.
    virtual IBobbinMachineInput* GetIdleMachine() { return nullptr; }
};

// The tutorial steps the farm and the trolleys start or advance.
class IProductionTutorial {
public:
    virtual ~IProductionTutorial() = default;
    // Tutorial index 7 and three bundles in the farm storage.
    virtual void StartFarmTrollyPurchaseTutorial() {}
    // Tutorial index 18 when a trolley parks, index 20 when the trolleys are woken.
    virtual void AdvanceTutorial() {}
    // Index 20: hide the tutorial hand, re-enable the HUD buttons and the tap areas.
    virtual void EndTrollyWakeStep() {}
};

// The camera's follow mode.
class ICameraFocus {
public:
    virtual ~ICameraFocus() = default;
    // Follows `target`; null stops following.
    virtual void ContinueFocus(Node* /*target*/) {}
    // Keeps the view (the point looked at and the zoom) to come back to.
    virtual void RememberView() {}
    // Stops following and goes back to the view kept by RememberView (nothing when none is kept).
    virtual void ReturnToRememberedView() {}
};

// The manager list's farm-trolley row while it still shows its question mark.
class IManagerListCue {
public:
    virtual ~IManagerListCue() = default;
    // Called after each bundle a farm trolley unloads.
    virtual void FarmTrollyDelivered(int /*deliveryTotal*/, int /*needTotal*/) {}
};

// The hooks of one scene; unset entries use the do-nothing defaults.
struct ProductionHooks {
    IBobbinMachineChooser* bobbinMachines = nullptr;
    IProductionTutorial* tutorial = nullptr;
    ICameraFocus* camera = nullptr;
    IManagerListCue* managerList = nullptr;

    IBobbinMachineChooser& BobbinMachines() const { return bobbinMachines ? *bobbinMachines : nullChooser; }
    IProductionTutorial& Tutorial() const { return tutorial ? *tutorial : nullTutorial; }
    ICameraFocus& Camera() const { return camera ? *camera : nullCamera; }
    IManagerListCue& ManagerList() const { return managerList ? *managerList : nullManagerList; }

private:
    static inline IBobbinMachineChooser nullChooser;
    static inline IProductionTutorial nullTutorial;
    static inline ICameraFocus nullCamera;
    static inline IManagerListCue nullManagerList;
};

}  // namespace lw
