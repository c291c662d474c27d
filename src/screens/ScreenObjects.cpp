/*
 * Sets the holder up as an inactive, zero-size widget and builds the tap targets it owns.
 */
#include "screens/ScreenObjects.h"

#include "platform/scene/Node.h"
#include "screens/CameraController.h"
#include "screens/ClickOnObject.h"
#include "screens/GameplayViewButtons.h"
#include "screens/PanZoom.h"
#include "screens/PinchZoom.h"
#include "screens/PopupView.h"
#include "screens/WorldButtonManager.h"
#include "screens/WorldTapInput.h"
#include "services/LocalNotificationScript.h"
#include "services/NativeSharing.h"
#include "services/SettingView.h"
#include "services/SocialSharing.h"

namespace lw {

ScreenObjects::ScreenObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
}

// Defined here because the header only forward-declares the held classes, and unique_ptr needs the
// complete types to delete them.
ScreenObjects::~ScreenObjects() = default;

ClickOnObject& ScreenObjects::AddTapTarget(Node& node, Machines kind, std::string stringId) {
    auto target = std::make_unique<ClickOnObject>(node);
    target->machines = kind;
    target->stringId = std::move(stringId);
    // These pointers are copied now, so the managers must be in place before the first call.
    target->worldButtonManager = worldButtonManager.get();
    target->cameraController = cameraController.get();
    target->panZoom = panZoom.get();
    node.kind = WorldButtonManager::MachinesName(kind);
    if (worldTapInput) worldTapInput->Register(node, *target);
    // Moving the unique_ptr leaves the target at its address, so the reference registered above
    // stays valid.
    tapTargets.push_back(std::move(target));
    return *tapTargets.back();
}

}  // namespace lw
