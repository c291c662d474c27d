/*
 * Creates the inactive widget that owns the scene's managers, finds a manager by its record name,
 * and disables each manager on destruction, while the member lists still hold them all.
 */
#include "managers/ManagerObjects.h"

#include "managers/AllManager.h"
#include "managers/ManagerBase.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerUpdateHandler.h"
#include "managers/ManagerWalk.h"

namespace lw {

ManagerObjects::ManagerObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
}

ManagerObjects::~ManagerObjects() {
    for (auto& m : managers) m->OnDisable();
}

ManagerBase* ManagerObjects::Find(const std::string& managerName) const {
    for (const auto& m : managers)
        if (m->managerCommanData.managerName == managerName) return m.get();
    return nullptr;
}

}  // namespace lw
