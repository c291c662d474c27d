/*
 * Starts the holder hidden, untouchable and without size, and defines the destructor where both
 * screen types are complete, as unique_ptr needs.
 */
#include "screens/FarmScreenObjects.h"

#include "screens/FarmView.h"
#include "screens/MachinePurchase.h"

namespace lw {

FarmScreenObjects::FarmScreenObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
}

FarmScreenObjects::~FarmScreenObjects() = default;

}  // namespace lw
