#pragma once
#include <memory>

#include "economy/EconomyHooks.h"
#include "platform/ui/Widget.h"

namespace lw {

class FarmWorkerPurchase;
class MachineUpgrade;
class PrestigeIconCue;
class PrestigeManager;
class UpgradeRecordSet;

// Keeps the game scene's economy objects together for the life of the scene: the upgrade records,
// the machine and farm-worker purchases, the prestige manager and its cue, and the hooks through
// which they reach the stations and screens (set by whoever builds those). It is an empty, hidden
// widget of the UI tree, so the scene's UI tree owns it and it goes with the scene; the UI tree
// outlives the game manager, so nothing here touches the game manager when destroyed.
class EconomyObjects : public Widget {
public:
    static constexpr const char* kName = "EconomyObjects";

    explicit EconomyObjects(std::string widgetName = kName);
    ~EconomyObjects() override;

    EconomyHooks hooks;
    std::unique_ptr<UpgradeRecordSet> upgradeRecords;
    std::unique_ptr<MachineUpgrade> machineUpgrade;
    std::unique_ptr<FarmWorkerPurchase> farmWorkers;
    std::unique_ptr<PrestigeManager> prestigeManager;
    std::unique_ptr<PrestigeIconCue> prestigeIconCue;
};

}  // namespace lw
