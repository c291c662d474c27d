#pragma once
// Small interfaces through which the upgrade rules and the prestige panel reach the stations,
// screens, tutorial and missions of higher layers. Every method has a do-nothing default, so the
// rules run headless in a scene without those objects.
#include <string>

#include "economy/Types.h"

namespace lw {

// A machine's models and effects in the world (the bobbin machines and looms).
class IMachineModels {
public:
    virtual ~IMachineModels() = default;
    // Shows only the model of `stage` (1, 2 or 3) of the machine with this id.
    virtual void SetModelStage(const std::string& /*machineId*/, int /*stage*/) {}
    virtual void PlayEvolveEffect(const std::string& /*machineId*/) {}
    // The upgrade effect on the machine's two workers.
    virtual void PlayUpgradeEffect(const std::string& /*machineId*/) {}
};

// The machine screen as the upgrade steps fill it.
class IMachineScreen {
public:
    virtual ~IMachineScreen() = default;
    virtual void UpdateIncomeText(const IncomeBlock&) {}
    virtual void UpdateMachineText(const OptimizeBlock&) {}
    virtual void SetIncomeButton(bool /*isValid*/) {}
    virtual void SetOptimizeButton(bool /*isValid*/) {}
    // Stops the held optimise button; unless permanent it is armed again a moment later.
    virtual void DisableOptimizeButtonForWhile(bool /*isPermanent*/) {}
    // false hides the optimise button and shows the maximum-optimisation marker; true the reverse.
    virtual void ShowOptimizeButton(bool /*shown*/) {}
    virtual void Close() {}
};

// The tutorial's reactions to machine upgrades.
class IUpgradeTutorial {
public:
    virtual ~IUpgradeTutorial() = default;
    virtual void StartLoomPurchaseTutorial() {}
    // The first bobbin machine's new income level, during tutorial step 13.
    virtual void OnBobbinIncomeLevel(int /*level*/) {}
};

// Missions that count machine levels.
class IUpgradeMissions {
public:
    virtual ~IUpgradeMissions() = default;
    virtual void MachineLevelReached(const std::string& /*machineId*/, int /*incomeLevel*/) {}
    virtual void OptimizationLevelReached(const std::string& /*machineId*/, int /*optimizeLevel*/) {}
};

// The farm's workers in the world.
class IFarmWorkerStations {
public:
    virtual ~IFarmWorkerStations() = default;
    virtual void PlaceCollector() {}
    virtual void PlaceSeeder() {}
};

// The prestige panel's scroll view.
class IPrestigePanelView {
public:
    virtual ~IPrestigePanelView() = default;
    // Scrolls the content panel so that its child `childIndex` is in view; returns the content's
    // new anchored position.
    virtual float ScrollToChild(int /*childIndex*/) { return 0.0f; }
};

// Every hook of the economy; unset entries use the do-nothing defaults.
struct EconomyHooks {
    IMachineModels* models = nullptr;
    IMachineScreen* machineScreen = nullptr;
    IUpgradeTutorial* tutorial = nullptr;
    IUpgradeMissions* missions = nullptr;
    IFarmWorkerStations* farm = nullptr;
    IPrestigePanelView* prestigePanel = nullptr;

    IMachineModels& Models() const { return models ? *models : nullModels; }
    IMachineScreen& MachineScreen() const { return machineScreen ? *machineScreen : nullMachineScreen; }
    IUpgradeTutorial& Tutorial() const { return tutorial ? *tutorial : nullTutorial; }
    IUpgradeMissions& Missions() const { return missions ? *missions : nullMissions; }
    IFarmWorkerStations& Farm() const { return farm ? *farm : nullFarm; }
    IPrestigePanelView& PrestigePanel() const { return prestigePanel ? *prestigePanel : nullPrestigePanel; }

private:
    static inline IMachineModels nullModels;
    static inline IMachineScreen nullMachineScreen;
    static inline IUpgradeTutorial nullTutorial;
    static inline IUpgradeMissions nullMissions;
    static inline IFarmWorkerStations nullFarm;
    static inline IPrestigePanelView nullPrestigePanel;
};

}  // namespace lw
