#pragma once
// Small interfaces through which the bobbin machines, looms, cloth and packaging stations reach
// the customer order, the tutorial and the screens, which live in other folders. Every method has
// a do-nothing default, so the stations run (and their tests play) without those objects; the
// scene builder installs the real ones.
#include <string>

#include "core/Types.h"

namespace lw {

// The accepted customer order as the warehouse, the packaging worker and the truck serve it.
class IOrderDelivery {
public:
    virtual ~IOrderDelivery() = default;
    // Pieces the order still needs (the packaging worker loads no more per trip).
    virtual int RemainingProduct() const { return 0; }
    // The order the packaging worker works for is filled.
    virtual bool IsOrderCompleted() const { return false; }
    // The order panel's state is Accepted.
    virtual bool IsOrderAccepted() const { return false; }
    // Cloth was stored in the warehouse (after its count rose): the order flow starts, a batch is
    // made, or the packaging worker is sent for the accepted order.
    virtual void OnClothStored() {}
    // The order panel's empty-warehouse marker.
    virtual void HideEmptyWarehouseMarker() {}
};

// The tutorial steps the machines and the packaging worker start or advance.
class IMillTutorial {
public:
    virtual ~IMillTutorial() = default;
    virtual bool IsAnyPanelOpen() const { return false; }
    virtual bool IsLoomPurchaseTutorialOn() const { return false; }
    virtual void StartLoomPurchaseTutorial() {}
    // A bobbin cycle started at tutorial index 10: the farm panel is hidden, the tutorial advances.
    virtual void HideFarmPanelAndAdvance() {}
    virtual TutorialStatus PackagingTutorialStatus() const { return TutorialStatus::Completed; }
    virtual void SetPackagingTutorialStatus(TutorialStatus) {}
    virtual void ShowWhiteClothTutorialScreen() {}
};

// The screens the stations touch.
class IMillScreens {
public:
    virtual ~IMillScreens() = default;
    // A tap on a store-income sign with nothing to collect opens the machine's panel.
    virtual void OpenMachinePanel(const std::string& /*machineId*/) {}
    // The machine screen shows this loom as bought.
    virtual void ShowMachineBought(const std::string& /*machineId*/) {}
    // Loom 2 restored as bought: the mission list button is shown.
    virtual void ShowMissionButton() {}
    // Loom 3 restored as bought: its tap target joins the machine list.
    virtual void AddToMachineList(const std::string& /*machineId*/) {}
    // A short message for the player in the general pop-up, with its OK button.
    virtual void ShowNotice(const std::string& /*text*/) {}
};

// The hooks of the mill stations; unset entries use the do-nothing defaults.
struct MillHooks {
    IOrderDelivery* order = nullptr;
    IMillTutorial* tutorial = nullptr;
    IMillScreens* screens = nullptr;

    IOrderDelivery& Order() const { return order ? *order : nullOrder; }
    IMillTutorial& Tutorial() const { return tutorial ? *tutorial : nullTutorial; }
    IMillScreens& Screens() const { return screens ? *screens : nullScreens; }

private:
    static inline IOrderDelivery nullOrder;
    static inline IMillTutorial nullTutorial;
    static inline IMillScreens nullScreens;
};

}  // namespace lw
