/*
 * Keeps its widget inactive and out of raycasts, and defines the destructor here, where the owned
 * types are complete.
 */
#include "meta/MissionObjects.h"

#include "meta/Mission.h"
#include "meta/MissionLinks.h"
#include "meta/MissionProgress.h"
#include "meta/Statistics.h"

namespace lw {

MissionObjects::MissionObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
}

MissionObjects::~MissionObjects() = default;

}  // namespace lw
