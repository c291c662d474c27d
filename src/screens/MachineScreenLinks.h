#pragma once
#include <functional>
#include <string>

#include "core/Hooks.h"
#include "managers/ManagerLinks.h"
#include "production/MillHooks.h"

namespace lw {

class MachineView;
class MillObjects;
class WorldButtonManager;

// What the money setter, the mill's stations and the manager panel ask of the machine screen and
// of the looms' purchase cues. As the money setter's cue it replaces the cue installed before it:
// it handles the loom and machine-screen cues itself (top-bar entry, loom guide arrows, loom 3's
// base plate, the open screen's button refresh) and passes every other cue (the prestige icon) on
// to the one it replaced; the loom and machine-screen cues are passed on too once handled, so the
// chain stays whole. Owned by the scene's machine-screen objects; nothing it refers to is owned.
class MachineScreenLinks : public IMoneyCues, public IMillScreens, public IManagerScreens {
public:
    MachineScreenLinks(MachineView& view, WorldButtonManager& worldButtonManager, IMoneyCues* replaced);

    IMoneyCues* replaced;
    MillObjects* mill = nullptr;
    // Shows the missions' list button; empty when the missions are not in the scene.
    std::function<void()> showMissionButton;
    // Shows a message in the general pop-up; empty when the scene has none.
    std::function<void(const std::string&)> showNotice;

    // --- IMoneyCues ---
    void ActivateLoomTopBarEntry() override;
    // Loom n's (1..3) guide arrow in the world.
    void ShowLoomArrow(int loomNumber, bool shown) override;
    void ShowLoom3BasePlate() override;
    bool IsMachineScreenOpen() const override;
    void RefreshMachineScreenButtons(const IdleCurrency& money) override;
    void ShowPrestigeIcon(bool shown) override;

    // --- IMillScreens ---
    void OpenMachinePanel(const std::string& machineId) override;
    void ShowMachineBought(const std::string& machineId) override;
    void ShowMissionButton() override;
    void AddToMachineList(const std::string& machineId) override;
    void ShowNotice(const std::string& text) override;

    // --- IManagerScreens ---
    bool IsMachineViewOpen() const override;
    void RefreshMachineViewManager(MachineWorkerManager& manager) override;

private:
    MachineView& view_;
    WorldButtonManager& worldButtonManager_;
};

}  // namespace lw
