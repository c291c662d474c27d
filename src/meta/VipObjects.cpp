#include "meta/VipObjects.h"

#include <utility>

#include "meta/VIPHandler.h"
#include "platform/scene/SplinePath.h"
#include "platform/scene/TireRotate.h"

namespace lw {

VipObjects::VipObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
    SetActive(false);
}

VipObjects::~VipObjects() {
    // The handler's followers listen to the paths and turn the wheels: it goes first.
    vipHandler.reset();
    tyres.clear();
    paths.clear();
}

}  // namespace lw
