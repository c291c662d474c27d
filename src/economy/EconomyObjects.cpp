/*
 * Sets up the holder as an inactive widget that ignores raycasts.
 */
#include "economy/EconomyObjects.h"

#include "economy/FarmWorkerPurchase.h"
#include "economy/MachineUpgrade.h"
#include "economy/PrestigeIconCue.h"
#include "economy/PrestigeManager.h"
#include "economy/UpgradeRecordSet.h"

namespace lw {

EconomyObjects::EconomyObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
}

// Defined here because deleting the unique_ptr members needs their complete types, which the
// header only forward-declares.
EconomyObjects::~EconomyObjects() = default;

}  // namespace lw
