#include "meta/MetaObjects.h"

#include <utility>

#include "meta/CreateCutomerOrder.h"
#include "meta/OrderStatus.h"

namespace lw {

MetaObjects::MetaObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
    SetActive(false);
}

MetaObjects::~MetaObjects() {
    // The panel refers to the generator: it goes first.
    orderStatus.reset();
    createCutomerOrder.reset();
}

}  // namespace lw
