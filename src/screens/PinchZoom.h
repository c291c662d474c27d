#pragma once
#include "platform/base/Event.h"
#include "platform/ui/IWorldInput.h"
#include "screens/Types.h"

namespace lw {

// The camera's two-finger pinch input, registered with the input router. The router's pinch steps
// become its events: the step in which the second finger comes down fires the start event, every
// step in which either of the two fingers moved fires the pinch event, and the step in which either
// lifts fires the end event (the next two-finger touch starts anew). Wheel notches and trackpad
// pinches arrive as the same three steps. Owned by the scene.
class PinchZoom : public IWorldInput {
public:
    Event<const PinchZoomData&> onPinchStart;
    Event<const PinchZoomData&> onPinch;
    Event<const PinchZoomData&> onPinchEnd;

    void OnPinch(const PinchEvent& e) override;

    bool IsPinching() const { return pinching_; }

private:
    bool pinching_ = false;
    PinchZoomData data_;
};

}  // namespace lw
