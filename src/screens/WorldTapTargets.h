#pragma once
#include <functional>

#include "core/Types.h"
#include "screens/Types.h"

namespace lw {

class ClickOnObject;

// What a world tap leads to, one entry per screen or station the dispatch reaches. The scene
// builder fills an entry when the object behind it exists; the world-button manager logs and does
// nothing for an empty one, so the dispatch table stays complete while screens are still missing.
struct WorldTapTargets {
    // The machine screen's top-bar entry and arrows for the tapped object (mainIndex, subIndex).
    // (The machine screen itself is the world-button manager's own: see WorldButtonManager.)
    std::function<void(const ClickOnObject&)> setMachineScreenIndices;
    // The vehicle screen on one of its tabs.
    std::function<void(int tab)> openVehicleScreen;
    // Farm trolleys: asleep? and wake them all.
    std::function<bool()> isTrollySleeping;
    std::function<void()> awakeFarmTrollies;
    // The packaging worker: awake? and wake it; the packaging tutorial's step update.
    std::function<bool()> isPackagingWorkerAwake;
    std::function<void()> awakePackagingWorker;
    std::function<void()> updatePackagingTutorialStep;
    // The farm: hide its tutorial hand, open its screen.
    std::function<void()> hideFarmArrow;
    std::function<void()> openFarmScreen;
    std::function<void()> openManagerList;
    std::function<void()> openVipOffer;
    std::function<void()> openStatistics;
    // A manager figure's panel, by panel kind, for the figure's manager.
    std::function<void(ManagerType, const ClickOnObject&)> openManagerPanel;
    // The tutorial: hide every dialog; is the collector-hire step running (drags on the farm are
    // blocked then)?
    std::function<void()> hideTutorialDialogs;
    std::function<bool()> isCollectorHireTutorialRunning;
};

}  // namespace lw
