/*
 * Creates the holder inactive and defines its destructor where PrestigeView is complete, as
 * unique_ptr needs to delete it.
 */
#include "screens/PrestigePanelObjects.h"

#include "screens/PrestigeView.h"

namespace lw {

PrestigePanelObjects::PrestigePanelObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
}

PrestigePanelObjects::~PrestigePanelObjects() = default;

}  // namespace lw
