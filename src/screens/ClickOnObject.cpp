/*
 * Sorts pointer events on a world object into camera drags and taps. Presses and drags set and
 * clear the tap flag, and drags also go to the pan input; the release then reads that flag
 * together with the camera's touch flag. A tap on a manager figure asks for its panel, while a tap
 * on a machine goes to the world-button manager and moves the camera.
 */
#include "screens/ClickOnObject.h"

#include "core/GameDatabase.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "screens/CameraController.h"
#include "screens/PanZoom.h"
#include "screens/WorldButtonManager.h"

namespace lw {

bool ClickOnObject::DragsBlocked() const {
    if (machines != Machines::Farm || !worldButtonManager) return false;
    // The callback is optional: without it no step counts as running, so drags pass.
    const auto& running = worldButtonManager->targets.isCollectorHireTutorialRunning;
    return running && running();
}

void ClickOnObject::OnPointerDown(const PointerEvent&) {
    isClickObject = true;
    Log::Info("Pointer Down");
}

void ClickOnObject::OnBeginDrag(const PointerEvent& e) {
    if (cameraController) cameraController->isTouch = true;
    if (!DragsBlocked() && panZoom) panZoom->OnBeginDrag(e);
}

void ClickOnObject::OnDrag(const PointerEvent& e) {
    // Returning before the flag is cleared lets a blocked drag still count as a tap on release.
    if (DragsBlocked()) return;
    if (panZoom) panZoom->OnPointerDrag(e);
    isClickObject = false;
}

void ClickOnObject::OnEndDrag(const PointerEvent& e) {
    if (!DragsBlocked()) {
        if (panZoom) panZoom->OnEndDrag(e);
    } else if (cameraController) {
        // The pan input gets no end event while drags are blocked, so the touch flag set by
        // OnBeginDrag is cleared here; left set, it would make OnPointerUp refuse the tap.
        cameraController->isTouch = false;
    }
}

void ClickOnObject::OnPointerUp(const PointerEvent* e) {
    if (!e)
        isClickObject = true;
    else if (!isClickObject)
        return;
    if (cameraController && cameraController->isTouch) return;
    isClickObject = false;
    if (!worldButtonManager) return;
    WorldTapTargets& targets = worldButtonManager->targets;

    if (machines == Machines::None) {
        if (managerType != ManagerType::FarmTrolly && managerType != ManagerType::Machine) return;
        if (targets.openManagerPanel)
            targets.openManagerPanel(managerType, *this);
        else
            Log::Info("World tap: the manager panel is not built yet");
        return;
    }
    Tapped();
}

void ClickOnObject::Tapped() {
    WorldButtonManager& manager = *worldButtonManager;
    manager.ButtonClicked(stringId, machines, baseValidation);
    manager.MoveCameraToObject((lookAtObject ? lookAtObject : node)->Position());
    if (manager.targets.setMachineScreenIndices) manager.targets.setMachineScreenIndices(*this);
    if (machines == Machines::Farm && manager.gameDatabase) {
        if (manager.gameDatabase->tutorialProgress.IsAtFarmTap() && manager.targets.hideTutorialDialogs)
            manager.targets.hideTutorialDialogs();
    }
}

}  // namespace lw
