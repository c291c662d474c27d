#pragma once
#include "screens/ITapTarget.h"

namespace lw {

class CameraController;
class CashCollectOnObject;
class PanZoom;

// Routes the world taps of one store-income sign to its CashCollectOnObject: a press and release
// collect; a drag that starts on the sign pans the camera (through its drag input) and collects
// nothing. Owned by the mill objects; the sign's tap object and the camera pieces are not owned.
class MillCashTapTarget : public ITapTarget {
public:
    MillCashTapTarget(CashCollectOnObject& sign, CameraController* camera, PanZoom* panZoom);

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent* e) override;

private:
    CashCollectOnObject& sign_;
    CameraController* camera_;
    PanZoom* panZoom_;
};

}  // namespace lw
