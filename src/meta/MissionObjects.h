#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

class IMissionLinks;
class IStatisticsLinks;
class Mission;
class MissionProgress;
class Statistics;

// The scene object that carries the missions and the statistics panel: an invisible, inactive
// widget of the UI tree that owns them, their progress sink and the links the scene builder made
// for them, so they live exactly as long as the scene's UI. Made by the scene builder.
class MissionObjects : public Widget {
public:
    static constexpr const char* kName = "MissionObjects";

    explicit MissionObjects(std::string widgetName = kName);
    ~MissionObjects() override;

    std::unique_ptr<Mission> mission;
    std::unique_ptr<MissionProgress> progress;
    std::unique_ptr<Statistics> statistics;
    std::unique_ptr<IMissionLinks> missionLinks;
    std::unique_ptr<IStatisticsLinks> statisticsLinks;
    // Adapters through which other folders' hooks reach `progress`, kept alive here.
    std::shared_ptr<void> orderLink;
    std::shared_ptr<void> upgradeLink;
};

}  // namespace lw
