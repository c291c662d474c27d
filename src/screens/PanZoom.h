#pragma once
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/IWorldInput.h"
#include "screens/Types.h"

namespace lw {

// The camera's one-finger drag input. It is the drag surface of the world: the world tap input
// hands it the drags of pointers that went down on no tap target, and tap targets forward the
// drags that start on them (so it receives drag events only; it is not registered with the input
// router itself).
//
// It keeps the pointers that are dragging, in the order they began. The first one to begin starts
// the drag (start event); while started, every drag step fires the move event with the first
// pointer's position; when the last pointer ends, the end event fires with the last positions.
// Disabling forgets every pointer without an end event; enabling arms one start: the next drag
// step of any pointer begins a drag there, so a finger left on the screen after a pinch pans again.
// Owned by the scene.
class PanZoom : public IWorldInput {
public:
    Event<const PanZoomData&> onDragStart;
    Event<const PanZoomData&> onDragMove;
    Event<const PanZoomData&> onDragEnd;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void SetEnabled(bool on);
    bool IsEnabled() const { return enabled_; }
    bool IsDragStarted() const { return started_; }

private:
    void StartDrag(const PointerEvent& e);
    void FillMove(const PointerEvent& e);

    bool enabled_ = true;
    bool armed_ = false;
    bool started_ = false;
    std::vector<int> pointers_;
    PanZoomData data_;
};

}  // namespace lw
