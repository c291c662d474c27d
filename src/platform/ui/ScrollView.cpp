/*
 * Scrolls by changing one value, the content's anchoredPosition. Drags, the wheel and the setters
 * each work out a target and hand it to MoveContentTo, which clamps it, lays the content out again
 * and tells listeners. ContentRange supplies the limits from the current sizes, and OnAfterLayout
 * applies the same limits when a layout has changed those sizes. Anchored positions have y up
 * while screen and local widget coordinates have y down, hence the sign changes on y.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace lw {

ScrollView::ScrollView(std::string widgetName, bool verticalScroll, bool horizontalScroll)
    : Widget(std::move(widgetName)), vertical(verticalScroll), horizontal(horizontalScroll) {
    raycastTarget = true;
    viewport = AddChild<Widget>("Viewport");
    viewport->StretchToParent();
    viewport->clipChildren = true;
    // Viewport and content let hits through to the scroll view itself, so a drag or wheel over an
    // empty spot still finds it.
    viewport->raycastTarget = false;
    content = viewport->AddChild<Widget>("Content");
    content->anchorMin = {0.0f, 1.0f};
    content->anchorMax = {1.0f, 1.0f};
    content->pivot = {0.0f, 1.0f};
    content->sizeDelta = {0.0f, 0.0f};
    content->raycastTarget = false;
}

// Content geometry in the viewport's frame (bottom-left origin, y up), from the last layout's sizes.
void ScrollView::ContentRange(Vec2& minPos, Vec2& maxPos) const {
    Vec2 view = viewport->Size();
    Rect r = content->RectInParent(view);
    // The content rect's corner when anchoredPosition is zero; the rect moves one for one with it.
    Vec2 base{r.x - content->anchoredPosition.x, r.y - content->anchoredPosition.y};
    if (r.width > view.x) {
        minPos.x = view.x - r.width - base.x;
        maxPos.x = -base.x;
    } else {
        minPos.x = maxPos.x = -base.x;  // left edges together
    }
    if (r.height > view.y) {
        // A top-anchored content 300 high in a view of 100 has base.y -200, so y runs from 0 (top
        // edges together) to 200 (bottom edges together).
        minPos.y = view.y - r.height - base.y;
        maxPos.y = -base.y;
    } else {
        minPos.y = maxPos.y = view.y - r.height - base.y;  // top edges together
    }
}

void ScrollView::MoveContentTo(Vec2 position) {
    Vec2 lo, hi;
    ContentRange(lo, hi);
    // ContentRange gives lo <= hi on both axes, which std::clamp requires.
    Vec2 clamped{std::clamp(position.x, lo.x, hi.x), std::clamp(position.y, lo.y, hi.y)};
    // Pushing against a limit ends here, so listeners hear only of real movement.
    if (clamped == content->anchoredPosition) return;
    content->anchoredPosition = clamped;
    content->Relayout();
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollView::NormalizedPosition() const {
    Vec2 view = viewport->Size();
    Rect r = content->RectInParent(view);
    // The values reported for an axis where everything fits: left edge and top.
    Vec2 out{0.0f, 1.0f};
    float hiddenX = r.width - view.x;
    float hiddenY = r.height - view.y;
    if (hiddenX > 0.0f) out.x = std::clamp(-r.x / hiddenX, 0.0f, 1.0f);
    // With 200 units hidden, a content bottom at -200 gives 1 (top), at -50 gives 0.25 and at 0
    // gives 0 (bottom).
    if (hiddenY > 0.0f) out.y = std::clamp(-r.y / hiddenY, 0.0f, 1.0f);
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 normalized) {
    // Rows may have been added or resized since the last layout, and the sizes below must include
    // them.
    Relayout();
    Vec2 view = viewport->Size();
    Rect r = content->RectInParent(view);
    Vec2 base{r.x - content->anchoredPosition.x, r.y - content->anchoredPosition.y};
    Vec2 target = content->anchoredPosition;
    float hiddenX = r.width - view.x;
    float hiddenY = r.height - view.y;
    if (hiddenX > 0.0f) target.x = -std::clamp(normalized.x, 0.0f, 1.0f) * hiddenX - base.x;
    // The inverse of NormalizedPosition(): with 200 hidden and base.y -200, 0.25 gives y = -50 +
    // 200 = 150, which puts the content's bottom at -50 again.
    if (hiddenY > 0.0f) target.y = -std::clamp(normalized.y, 0.0f, 1.0f) * hiddenY - base.y;
    MoveContentTo(target);
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    // The other axis is read before the relayout in SetNormalizedPosition, so its fraction is kept
    // as of the last layout.
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollView::ScrollToShow(const Widget* descendant) {
    if (!descendant || !descendant->IsDescendantOf(content)) return;
    Relayout();
    // The descendant's corners in the viewport's local frame (pivot-centred, y down).
    Affine2 toView;
    // A viewport scaled to nothing has no inverse, and the content then stays where it is.
    if (!viewport->LocalToScreen().Inverse(toView)) return;
    auto corners = descendant->ScreenCorners();
    // The box around all four corners also covers a rotated descendant.
    Vec2 lo = toView.Apply(corners[0]), hi = lo;
    for (const Vec2& p : corners) {
        Vec2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    Rect view = viewport->LocalRect();
    Vec2 move{0.0f, 0.0f};  // in local units, y down
    if (horizontal) {
        if (lo.x < view.Left()) {
            move.x = view.Left() - lo.x;
        } else if (hi.x > view.Right()) {
            move.x = std::max(view.Right() - hi.x, view.Left() - lo.x);
        }
    }
    if (vertical) {
        if (lo.y < view.Top()) {
            move.y = view.Top() - lo.y;
        } else if (hi.y > view.Bottom()) {
            // Both candidates are negative, and max takes the shorter move. In a view from -50 to
            // 50, a row from 20 to 180 would need -130 to align its bottom but -70 to align its
            // top; -70 wins, so a row too tall to fit shows its beginning.
            move.y = std::max(view.Bottom() - hi.y, view.Top() - lo.y);
        }
    }
    MoveContentTo(content->anchoredPosition + Vec2{move.x, -move.y});
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    // Measured from where the finger went down, so the content stays under the finger.
    dragStartContent = content->anchoredPosition;
    dragStartPointer = e.pressPosition;
}

// Works from the total travel since the press, not from step deltas, so movement beyond a limit
// does not pile up and the content follows again once the finger is back in range.
void ScrollView::OnDrag(const PointerEvent& e) {
    // The pointer's travel in the viewport's units (undoing scale and rotation), y turned up.
    const Affine2& m = viewport->LocalToScreen();
    // Translation is left out because the input is a difference between two points, not a
    // position.
    Affine2 linear{m.a, m.b, m.c, m.d, 0.0f, 0.0f};
    Affine2 inv;
    if (!linear.Inverse(inv)) return;
    Vec2 local = inv.Apply(e.position - dragStartPointer);
    Vec2 target = dragStartContent;
    if (horizontal) target.x += local.x;
    if (vertical) target.y -= local.y;
    MoveContentTo(target);
}

// The release may be at a newer position than the last move, so it is applied too.
void ScrollView::OnEndDrag(const PointerEvent& e) { OnDrag(e); }

void ScrollView::OnScroll(Vec2, Vec2 delta) {
    // A notch away from the user lowers y, moving towards the top: from 100 to 60 at a sensitivity
    // of 40.
    Vec2 step{delta.x, -delta.y};
    // A view with a single scroll axis uses whichever component is larger, so a wheel on the other
    // axis still moves it.
    if (horizontal && !vertical && std::fabs(step.x) < std::fabs(step.y)) step = {step.y, 0.0f};
    if (vertical && !horizontal && std::fabs(step.y) < std::fabs(step.x)) step = {0.0f, step.x};
    Vec2 target = content->anchoredPosition;
    if (horizontal) target.x += step.x * scrollSensitivity;
    if (vertical) target.y += step.y * scrollSensitivity;
    MoveContentTo(target);
}

// Pulls the content back when sizes changed. Scrolled to 200 in a view of 100, a content that
// shrinks from 300 to 150 has a new limit of 50 and moves there. Listeners are not told of this
// correction.
void ScrollView::OnAfterLayout() {
    Vec2 lo, hi;
    ContentRange(lo, hi);
    Vec2 p = content->anchoredPosition;
    Vec2 clamped{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
    if (clamped != p) {
        content->anchoredPosition = clamped;
        content->Relayout();
    }
}

}  // namespace lw
