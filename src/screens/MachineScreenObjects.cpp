/*
 * Sets up an inactive, zero-sized widget, and defines the destructor where the types its
 * unique_ptrs delete are complete.
 */
#include "screens/MachineScreenObjects.h"

#include "screens/MachineScreenLinks.h"
#include "screens/UnLockMachine.h"

namespace lw {

MachineScreenObjects::MachineScreenObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
}

MachineScreenObjects::~MachineScreenObjects() = default;

}  // namespace lw
