#pragma once
#include "platform/ui/Types.h"

namespace lw {

// A tappable object of the world as the world tap input sees it: the pointer events of its touch
// area, in the router's order (down, begin drag, drag..., up, end drag). OnPointerUp with no event
// is a tap made by code.
class ITapTarget {
public:
    virtual ~ITapTarget() = default;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent* /*e*/) {}
};

}  // namespace lw
