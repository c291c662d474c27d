/*
 * Splits the pointer events of one income sign between its collector and the camera's drag input.
 * Starting a drag raises the camera's isTouch flag, and the constructor gives the sign a callback
 * that reads this same flag.
 */
#include "content/MillCashTapTarget.h"

#include "production/CashCollectOnObject.h"
#include "screens/CameraController.h"
#include "screens/PanZoom.h"

namespace lw {

MillCashTapTarget::MillCashTapTarget(CashCollectOnObject& sign, CameraController* camera, PanZoom* panZoom)
    : sign_(sign), camera_(camera), panZoom_(panZoom) {
    // The lambda captures the camera pointer itself, not this target, so the camera must live as
    // long as the sign may call it; a null camera reads as no touch.
    sign_.isCameraTouch = [camera] { return camera && camera->isTouch; };
}

void MillCashTapTarget::OnPointerDown(const PointerEvent&) { sign_.OnPointerDown(); }

void MillCashTapTarget::OnBeginDrag(const PointerEvent& e) {
    if (camera_) camera_->isTouch = true;
    if (panZoom_) panZoom_->OnBeginDrag(e);
}

void MillCashTapTarget::OnDrag(const PointerEvent& e) {
    if (panZoom_) panZoom_->OnPointerDrag(e);
    sign_.OnDrag();
}

void MillCashTapTarget::OnEndDrag(const PointerEvent& e) {
    if (panZoom_) panZoom_->OnEndDrag(e);
}

void MillCashTapTarget::OnPointerUp(const PointerEvent* e) {
    // A tap made by code needs no press.
    if (!e) sign_.OnPointerDown();
    sign_.OnPointerUp();
}

}  // namespace lw
