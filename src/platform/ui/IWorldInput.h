#pragma once
#include "platform/ui/Types.h"

namespace lw {

// A receiver of the pointer input that no widget took: the game registers its camera controller and
// world-tap manager here (InputRouter::AddWorldInput). Positions are screen pixels, y down.
//
// For each pointer: OnPointerDown, then OnBeginDrag once it has moved beyond the drag threshold,
// OnPointerDrag for every move after that (the move that crossed the threshold included), and at
// the release OnPointerUp followed by OnEndDrag when it was dragging. Moves within the threshold
// raise nothing. While two world pointers are down the router also raises pinches.
class IWorldInput {
public:
    virtual ~IWorldInput() = default;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
    virtual void OnPinch(const PinchEvent& /*e*/) {}
};

}  // namespace lw
