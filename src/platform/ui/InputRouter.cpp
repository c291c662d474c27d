/*
 * Turns raw pointer, pinch, wheel and back-key input into calls on widgets, world handlers or
 * screens. PointerDown decides who owns a pointer and stores that in its `pointers` entry;
 * PointerMove and PointerUp follow the stored choice without choosing again, and the entry goes at
 * release. Widgets are kept between events with their life tokens, so a destroyed one reads back
 * as null. Layout has to run before a hit test, since that reads widget positions, and destroyed
 * widgets are flushed only after the callbacks of an event have returned.
 */
#include "platform/ui/InputRouter.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// Starts with `w` itself, so a widget that satisfies `pred` wins over its ancestors.
template <class Pred>
Widget* FindUp(Widget* w, Pred pred) {
    for (; w; w = w->Parent()) {
        if (pred(*w)) return w;
    }
    return nullptr;
}

Widget* PressHandlerOf(Widget* w) {
    return FindUp(w, [](const Widget& x) { return x.HandlesPress(); });
}

}  // namespace

InputRouter::InputRouter(UIRoot& uiRoot) : root(uiRoot) {}

void InputRouter::AddWorldInput(IWorldInput* handler) {
    if (handler && std::find(world.begin(), world.end(), handler) == world.end()) world.push_back(handler);
}

void InputRouter::RemoveWorldInput(IWorldInput* handler) { std::erase(world, handler); }

template <class F>
void InputRouter::ForEachWorld(F&& f) {
    std::vector<IWorldInput*> copy = world;  // handlers may add or remove handlers
    for (IWorldInput* h : copy) {
        // Checked against the live list, so a handler removed by an earlier one in this round is
        // not called. One added during the round waits for the next event.
        if (std::find(world.begin(), world.end(), h) != world.end()) f(*h);
    }
}

Widget* InputRouter::HitTest(Widget* w, Vec2 p) {
    // An inactive or dying widget takes its whole subtree out of the test.
    if (!w->IsActiveSelf() || w->IsDestroyPending()) return nullptr;
    bool inside = w->ContainsScreenPoint(p);
    // Children may stick out of a parent that does not clip and are still hit there; a clipping
    // parent hides them outside its own area.
    if (inside || !w->clipChildren) {
        const auto& kids = w->Children();
        // Last child first, so among overlapping siblings the later one wins. Children also win
        // over their parent, which is considered only when none of them is hit.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (Widget* hit = HitTest(it->get(), p)) return hit;
        }
    }
    return inside && w->raycastTarget ? w : nullptr;
}

Widget* InputRouter::WidgetAt(Vec2 position) {
    root.Layout();
    return HitTest(&root, position);
}

bool InputRouter::IsPointerOverWidget(Vec2 position) { return WidgetAt(position) != nullptr; }

PointerEvent InputRouter::MakeEvent(int id, const Pointer& ptr, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = ptr.position;
    e.pressPosition = ptr.pressPosition;
    e.delta = delta;
    e.dragging = ptr.dragging;
    // Counts UI and ignored pointers too. A pointer being released is still included, because its
    // entry is erased after its events.
    e.activePointers = static_cast<int>(pointers.size());
    return e;
}

// Ids come out in ascending order, as the map is sorted by id, not in the order the pointers went
// down.
std::vector<int> InputRouter::WorldPointerIds() const {
    std::vector<int> ids;
    for (const auto& [id, p] : pointers) {
        if (p.toWorld) ids.push_back(id);
    }
    return ids;
}

void InputRouter::ReleasePress(Pointer& ptr, const PointerEvent& e, bool allowClick) {
    Widget* w = ptr.press.Get();
    // Copied before the press is cleared, because Set(nullptr) resets the token that the click
    // check below needs. Clearing first means the up handler no longer finds this press held.
    std::weak_ptr<const void> life = ptr.press.life;
    ptr.press.Set(nullptr);
    if (!w) return;
    w->OnPointerUp(e);
    // The up handler may have destroyed or hidden the widget: no click then.
    if (allowClick && !life.expired() && w->IsActiveInHierarchy()) w->OnPointerClick(e);
}

void InputRouter::PointerDown(int pointerId, Vec2 position) {
    // A second down for an id already held closes the first press at its last position, so its
    // owner still gets a release and the new press starts from a fresh entry.
    if (auto it = pointers.find(pointerId); it != pointers.end()) PointerUp(pointerId, it->second.position);
    root.Layout();
    Pointer& ptr = pointers[pointerId];
    ptr.position = ptr.pressPosition = position;
    Widget* hit = root.IsInputEnabled() ? HitTest(&root, position) : nullptr;
    if (hit) {
        // Kept even when nothing handles the press: PointerMove looks for the drag handler upwards
        // from here.
        ptr.hit.Set(hit);
        if (Widget* handler = PressHandlerOf(hit)) {
            ptr.press.Set(handler);
            handler->OnPointerDown(MakeEvent(pointerId, ptr, {0.0f, 0.0f}));
        }
    } else if (worldEnabled) {
        ptr.toWorld = true;
        PointerEvent e = MakeEvent(pointerId, ptr, {0.0f, 0.0f});
        ForEachWorld([&](IWorldInput& h) { h.OnPointerDown(e); });
        std::vector<int> ids = WorldPointerIds();
        // Tried only when a pointer goes down. A third pointer leaves the running pair alone, and
        // when one of the pair lifts, the two that remain do not start a new pinch.
        if (!pinching && ids.size() == 2) {
            pinching = true;
            pinchIds = {ids[0], ids[1]};
            EmitWorldPinch(PinchPhase::Begin);
        }
    } else {
        ptr.ignored = true;
    }
    root.FlushDestroyed();
}

void InputRouter::PointerMove(int pointerId, Vec2 position) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;  // a hovering mouse: nothing to route
    Pointer& ptr = it->second;
    // Has to be taken before the stored position is overwritten on the next line.
    Vec2 delta = position - ptr.position;
    ptr.position = position;
    if (ptr.ignored) return;
    root.Layout();
    bool began = false;
    if (!ptr.dragging) {
        Vec2 travel = position - ptr.pressPosition;
        // Strictly beyond the threshold: with 10 pixels, a travel of (6, 8) is exactly 10 and no
        // drag yet, while (7, 8) is about 10.6 and starts one. Once set, the flag stays on even if
        // the pointer returns to its start.
        if (std::hypot(travel.x, travel.y) > dragThreshold) ptr.dragging = began = true;
    }
    PointerEvent e = MakeEvent(pointerId, ptr, delta);
    if (ptr.toWorld) {
        if (began) ForEachWorld([&](IWorldInput& h) { h.OnBeginDrag(e); });
        if (ptr.dragging) ForEachWorld([&](IWorldInput& h) { h.OnPointerDrag(e); });
        // Moves of a third pointer do not disturb the pinch.
        if (pinching && (pointerId == pinchIds[0] || pointerId == pinchIds[1]))
            EmitWorldPinch(PinchPhase::Update);
        root.FlushDestroyed();
        return;
    }
    // A press handler that was hidden or destroyed loses the press.
    if (Widget* p = ptr.press.Get(); p && !p->IsActiveInHierarchy()) ReleasePress(ptr, e, false);
    if (Widget* d = ptr.drag.Get(); d && !d->IsActiveInHierarchy()) {
        // Cleared before the callback, so the drag cannot be ended a second time at release.
        ptr.drag.Set(nullptr);
        d->OnEndDrag(e);
    }
    // The drag handler is looked up just once, on the move that crosses the threshold. If none is
    // found then, the rest of this pointer's drag goes to no widget.
    if (began) {
        Widget* hit = ptr.hit.Get();
        Widget* dragHandler = hit ? FindUp(hit, [](const Widget& x) { return x.HandlesDrag(); }) : nullptr;
        if (dragHandler && dragHandler->IsActiveInHierarchy()) {
            // When one widget handles both press and drag it keeps the press, and gets its
            // OnPointerUp at release.
            if (ptr.press.Get() && ptr.press.Get() != dragHandler) ReleasePress(ptr, e, false);
            ptr.drag.Set(dragHandler);
            dragHandler->OnBeginDrag(e);
        }
    }
    // The move that begins a drag also delivers its first OnDrag, after OnBeginDrag.
    if (ptr.dragging) {
        if (Widget* d = ptr.drag.Get()) d->OnDrag(e);
    }
    root.FlushDestroyed();
}

void InputRouter::PointerUp(int pointerId, Vec2 position) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    Pointer& ptr = it->second;
    Vec2 delta = position - ptr.position;
    ptr.position = position;
    if (!ptr.ignored) {
        root.Layout();
        PointerEvent e = MakeEvent(pointerId, ptr, delta);
        if (ptr.toWorld) {
            ForEachWorld([&](IWorldInput& h) { h.OnPointerUp(e); });
            if (ptr.dragging) ForEachWorld([&](IWorldInput& h) { h.OnEndDrag(e); });
            if (pinching && (pointerId == pinchIds[0] || pointerId == pinchIds[1])) {
                // Needs both entries still in `pointers`, so it must come before the erase at the
                // end.
                EmitWorldPinch(PinchPhase::End);
                pinching = false;
            }
        } else {
            Widget* pressed = ptr.press.Get();
            bool over = false;
            if (pressed && root.IsInputEnabled()) {
                Widget* hit = HitTest(&root, position);
                // Compares press handlers, not hit widgets: releasing over a child of the pressed
                // button still counts as over the button. Dragging does not rule out a click if
                // the same widget held the press throughout.
                over = hit && PressHandlerOf(hit) == pressed;
            }
            ReleasePress(ptr, e, over);
            if (Widget* d = ptr.drag.Get()) {
                ptr.drag.Set(nullptr);
                d->OnEndDrag(e);
            }
        }
    }
    pointers.erase(pointerId);
    root.FlushDestroyed();
}

void InputRouter::CancelAllPointers() {
    // Takes the first entry afresh on each pass, since callbacks may change the map and every pass
    // erases an entry.
    while (!pointers.empty()) {
        auto it = pointers.begin();
        Pointer& ptr = it->second;
        int id = it->first;
        // UI pointers are finished here instead of in PointerUp, which would click a button still
        // under the pointer.
        if (!ptr.toWorld && !ptr.ignored) {
            PointerEvent e = MakeEvent(id, ptr, {0.0f, 0.0f});
            ReleasePress(ptr, e, false);
            if (Widget* d = ptr.drag.Get()) {
                ptr.drag.Set(nullptr);
                d->OnEndDrag(e);
            }
            pointers.erase(id);
            root.FlushDestroyed();
        } else {
            PointerUp(id, ptr.position);
        }
    }
}

void InputRouter::EmitWorldPinch(PinchPhase phase) {
    // at() throws for an unknown id, so both pinch pointers must still be down.
    const Pointer& a = pointers.at(pinchIds[0]);
    const Pointer& b = pointers.at(pinchIds[1]);
    PinchEvent e;
    e.phase = phase;
    e.positions = {a.position, b.position};
    e.centre = (a.position + b.position) * 0.5f;
    Vec2 gap = b.position - a.position;
    e.distance = std::hypot(gap.x, gap.y);
    // Begin has no earlier distance, so it reports a scale of 1. Later steps are relative to the
    // last one: 100 to 150 pixels gives 1.5. A previous distance of zero also gives 1 instead of a
    // division by zero.
    e.previousDistance = phase == PinchPhase::Begin ? e.distance : pinchLastDistance;
    e.scaleDelta = e.previousDistance > 0.0f ? e.distance / e.previousDistance : 1.0f;
    e.touchCount = 2;
    pinchLastDistance = e.distance;
    ForEachWorld([&](IWorldInput& h) { h.OnPinch(e); });
}

void InputRouter::EmitSyntheticPinch(Vec2 centre, float scale) {
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(scale > 0.0f)) return;
    PinchEvent e;
    e.centre = centre;
    e.positions = {centre, centre};
    e.touchCount = 0;
    // The whole gesture is sent in one call. For a scale of 1.1 the distance goes 200, 220, 220;
    // only the Update carries the scale, so a handler that multiplies the steps applies it once.
    // The state of a real pinch is not touched.
    e.phase = PinchPhase::Begin;
    e.distance = e.previousDistance = kSyntheticPinchDistance;
    ForEachWorld([&](IWorldInput& h) { h.OnPinch(e); });
    e.phase = PinchPhase::Update;
    e.distance = kSyntheticPinchDistance * scale;
    e.scaleDelta = scale;
    ForEachWorld([&](IWorldInput& h) { h.OnPinch(e); });
    e.phase = PinchPhase::End;
    e.previousDistance = e.distance;
    e.scaleDelta = 1.0f;
    ForEachWorld([&](IWorldInput& h) { h.OnPinch(e); });
}

void InputRouter::Pinch(Vec2 centre, float scale) {
    // With widget input off, the pinch reaches the world even over a widget.
    if (root.IsInputEnabled() && WidgetAt(centre)) return;
    if (worldEnabled) EmitSyntheticPinch(centre, scale);
    root.FlushDestroyed();
}

void InputRouter::Scroll(Vec2 position, Vec2 notches) {
    Widget* hit = root.IsInputEnabled() ? WidgetAt(position) : nullptr;
    if (hit) {
        if (Widget* s = FindUp(hit, [](const Widget& x) { return x.HandlesScroll(); }))
            s->OnScroll(position, notches);
    } else if (worldEnabled && notches.y != 0.0f) {
        // Notches compound: 2 give 1.21, and -1 gives about 0.91, which undoes one notch the other
        // way.
        EmitSyntheticPinch(position, std::pow(kWheelPinchScale, notches.y));
    }
    root.FlushDestroyed();
}

bool InputRouter::BackKey() {
    if (!root.IsInputEnabled()) return false;
    // A tracked copy, because an OnBack() that returns false may still have closed or destroyed
    // screens further down the list.
    std::vector<Tracked> open;
    for (BaseScreen* s : root.OpenScreensTopFirst()) {
        Tracked t;
        t.Set(s);
        open.push_back(t);
    }
    bool handled = false;
    for (const Tracked& t : open) {
        // The downcast holds because only BaseScreen pointers were put into `open`.
        auto* s = static_cast<BaseScreen*>(t.Get());
        if (s && s->IsScreenActive() && s->OnBack()) {
            handled = true;
            break;
        }
    }
    if (!handled && backFallback) {
        backFallback();
        handled = true;
    }
    root.FlushDestroyed();
    return handled;
}

}  // namespace lw
