/*
 * Decides on pointer down who owns a pointer and sends its later events there. `pointers_` maps
 * the pointer id to a target, or to null for the drag surface; the later handlers look the id up
 * instead of picking again, so a drag that leaves its target still reaches it. An id without an
 * entry is ignored. The entry goes at release, or at the end of the drag for a pointer that was
 * dragging.
 */
#include "screens/WorldTapInput.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "screens/ITapTarget.h"

namespace lw {

WorldTapInput::WorldTapInput(Scene& world, Camera& camera, IWorldInput& dragSurface)
    : world_(world), camera_(camera), surface_(dragSurface) {
    destroyed_ = world_.OnDestroyed.Subscribe([this](Node* node) { Unregister(*node); });
}

// Registering a node again replaces its earlier target.
void WorldTapInput::Register(Node& node, ITapTarget& target) { targets_[&node] = &target; }

void WorldTapInput::Unregister(const Node& node) {
    auto it = targets_.find(&node);
    if (it == targets_.end()) return;
    ITapTarget* target = it->second;
    targets_.erase(it);
    Forget(target);
}

// Sets the entry to null instead of erasing it: without an entry the drag handlers would drop the
// pointer's remaining events.
void WorldTapInput::Forget(ITapTarget* target) {
    for (auto& [id, t] : pointers_)
        if (t == target) t = nullptr;
}

ITapTarget* WorldTapInput::TargetOf(const Node& node) const {
    auto it = targets_.find(&node);
    return it == targets_.end() ? nullptr : it->second;
}

namespace {
// Layer 31 holds trigger volumes (the farm's worker trigger): a tap goes through them.
constexpr LayerMask kWorldTapLayers = kAllLayers & ~(LayerMask{1} << 31);
}  // namespace

ITapTarget* WorldTapInput::TargetAt(Vec2 position) const {
    auto hit = world_.Pick(camera_.ScreenPointToRay(position), kWorldTapLayers);
    if (!hit) return nullptr;
    for (const Node* n = hit->node; n; n = n->Parent())
        if (ITapTarget* t = TargetOf(*n)) return t;
    return nullptr;
}

// Unlike TargetAt, this pick also counts switched-off colliders. If the nearest hit is switched
// on, the result is null, even with a locked area behind it.
Node* WorldTapInput::LockedAt(Vec2 position) const {
    auto hit = world_.Pick(camera_.ScreenPointToRay(position), kWorldTapLayers, 1.0e30f, true);
    if (!hit || !hit->node->collider || hit->node->collider->enabled) return nullptr;
    for (Node* n = hit->node; n; n = n->Parent())
        if (TargetOf(*n)) return n;
    return nullptr;
}

void WorldTapInput::OnPointerDown(const PointerEvent& e) {
    ITapTarget* target = TargetAt(e.position);
    // Stored before the target is called, so if that call unregisters its node, Forget still finds
    // the entry.
    pointers_[e.pointerId] = target;
    if (target) {
        target->OnPointerDown(e);
    } else if (Node* locked = LockedAt(e.position)) {
        OnLockedTap.Invoke(locked, e.position);
    }
}

void WorldTapInput::OnBeginDrag(const PointerEvent& e) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;
    if (it->second)
        it->second->OnBeginDrag(e);
    else
        surface_.OnBeginDrag(e);
}

void WorldTapInput::OnPointerDrag(const PointerEvent& e) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;
    if (it->second)
        it->second->OnDrag(e);
    else
        surface_.OnPointerDrag(e);
}

void WorldTapInput::OnPointerUp(const PointerEvent& e) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;
    ITapTarget* target = it->second;
    // A pointer that was dragging still gets its end of drag after the release.
    if (!e.dragging) pointers_.erase(it);
    // The drag surface gets no release call; it hears only of the begin, the moves and the end of
    // a drag.
    if (target) target->OnPointerUp(&e);
}

void WorldTapInput::OnEndDrag(const PointerEvent& e) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;
    ITapTarget* target = it->second;
    // Erased before the callback, which then runs on the local copy and may change the map freely.
    pointers_.erase(it);
    if (target)
        target->OnEndDrag(e);
    else
        surface_.OnEndDrag(e);
}

}  // namespace lw
