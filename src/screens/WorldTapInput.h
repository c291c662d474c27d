#pragma once
#include <map>

#include "platform/base/Event.h"
#include "platform/ui/IWorldInput.h"

namespace lw {

class Camera;
class ITapTarget;
class Node;
class Scene;

// Turns the world's pointer input into tap-target events. A pointer that goes down over a node with
// a registered tap target (the picked collider's node or its nearest registered ancestor) belongs to
// that target until it is released; any other pointer belongs to the drag surface (the camera's
// drag input), which then gets its drags. A target whose node is destroyed while it holds a pointer
// hands the rest of that pointer's drag to the drag surface, so a pan it forwarded still ends.
//
// Registered with the input router as a world handler; targets register here with their node.
// Owned by the scene; scene, camera, surface and targets are not owned.
class WorldTapInput : public IWorldInput {
public:
    WorldTapInput(Scene& world, Camera& camera, IWorldInput& dragSurface);

    void Register(Node& node, ITapTarget& target);
    void Unregister(const Node& node);
    // The target a pointer going down at this window position would belong to; null for none.
    ITapTarget* TargetAt(Vec2 position) const;
    // The registered node whose tap area is switched off where a pointer goes down at this window
    // position (the nearest collider there, on or off, is an off one under it); null for none.
    Node* LockedAt(Vec2 position) const;
    // Raised when a pointer goes down on a switched-off tap area (its registered node, the window
    // position): the player tapped something that is locked for now.
    Event<Node*, Vec2> OnLockedTap;
    ITapTarget* TargetOf(const Node& node) const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    void Forget(ITapTarget* target);

    Scene& world_;
    Camera& camera_;
    IWorldInput& surface_;
    std::map<const Node*, ITapTarget*> targets_;
    std::map<int, ITapTarget*> pointers_;  // null: the drag surface
    Subscription destroyed_;
};

}  // namespace lw
