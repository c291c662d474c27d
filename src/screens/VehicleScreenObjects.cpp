/*
 * Starts the holder hidden, and defines its destructor where VehiclePurchase is complete, as
 * deleting through the unique_ptr requires.
 */
#include "screens/VehicleScreenObjects.h"

#include "screens/VehiclePurchase.h"

namespace lw {

VehicleScreenObjects::VehicleScreenObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
}

VehicleScreenObjects::~VehicleScreenObjects() = default;

}  // namespace lw
