/*
 * Turns raw pointer drags into start, move and end events that carry one shared data record.
 * pointers_ keeps the dragging ids in the order they began, and its front drives the record;
 * started_ means an end event is still owed. SetEnabled resets this state. StartDrag opens a drag,
 * reached from a begin or, while armed_, from a plain drag step.
 */
#include "screens/PanZoom.h"

#include <algorithm>
#include <cmath>

namespace lw {

void PanZoom::SetEnabled(bool on) {
    // Repeating the current state must do nothing, or a second enable in mid-drag would drop the
    // pointers and re-arm.
    if (on == enabled_) return;
    enabled_ = on;
    pointers_.clear();
    started_ = false;
    armed_ = on;
}

void PanZoom::StartDrag(const PointerEvent& e) {
    armed_ = false;
    pointers_.assign(1, e.pointerId);
    started_ = true;
    data_ = PanZoomData{};
    data_.initialPosition1 = data_.currentPosition1 = e.position;
    data_.pointerEvent = e;
    onDragStart.Invoke(data_);
}

void PanZoom::OnBeginDrag(const PointerEvent& e) {
    if (!enabled_) return;
    if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) != pointers_.end()) return;
    if (pointers_.empty()) {
        StartDrag(e);
    } else {
        pointers_.push_back(e.pointerId);
    }
}

void PanZoom::FillMove(const PointerEvent& e) {
    data_.currentPosition1 = e.position;
    data_.pointerEvent = e;
    const Vec2 d = data_.currentPosition1 - data_.initialPosition1;
    // From (100, 100) to (110, 60), d is (10, -40): vertical, Up, sign 1. A tie goes to the
    // horizontal branch, where a d.x of 0 counts as Right.
    if (std::abs(d.y) > std::abs(d.x)) {
        data_.moveAxis = MoveAxis::Vertical;
        // Window y grows downwards: a smaller y is further up the screen.
        data_.direction = d.y < 0.0f ? MoveDirection::Up : MoveDirection::Down;
        data_.sign = d.y < 0.0f ? 1 : -1;
    } else {
        data_.moveAxis = MoveAxis::Horizontal;
        data_.direction = d.x < 0.0f ? MoveDirection::Left : MoveDirection::Right;
        data_.sign = d.x < 0.0f ? -1 : 1;
    }
}

void PanZoom::OnPointerDrag(const PointerEvent& e) {
    if (!enabled_) return;
    if (armed_ && pointers_.empty()) {
        StartDrag(e);
        return;
    }
    if (!started_ || pointers_.empty()) return;
    // Only the primary pointer moves the drag; the others are counted until they end.
    if (e.pointerId != pointers_.front()) return;
    FillMove(e);
    onDragMove.Invoke(data_);
}

void PanZoom::OnEndDrag(const PointerEvent& e) {
    if (!enabled_) return;
    auto it = std::find(pointers_.begin(), pointers_.end(), e.pointerId);
    if (it == pointers_.end()) return;
    // Taken before the erase, which invalidates the iterator.
    const bool primary = it == pointers_.begin();
    pointers_.erase(it);
    if (primary) FillMove(e);
    if (pointers_.empty() && started_) {
        started_ = false;
        onDragEnd.Invoke(data_);
    }
}

}  // namespace lw
