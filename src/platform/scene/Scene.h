#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Node.h"
#include "platform/scene/Types.h"

namespace lw {

// The scene graph: owns every node under one unnamed root, makes nodes and clones of templates,
// destroys them at the end of the frame and answers pick rays against colliders. Templates are
// ordinary nodes, usually kept inactive (or under an inactive holder) and cloned by Instantiate.
// Owned by whoever runs the game (the headless fixture or the app); node pointers stay valid until
// the node is deleted at EndFrame or the scene is destroyed.
//
// Destroying: Destroy(node) marks the node and its whole subtree at once (IsDestroyed, hidden, not
// found by Find, not picked); EndFrame raises OnDestroyed for every marked node, parents before
// children, then deletes them. Handlers of OnDestroyed may destroy further nodes; those go in the
// same EndFrame. Tweens keyed by a node must be killed by then: see KillTweensOnDestroy in
// NodeTweens.h. The scene's own destructor raises no events.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* Root() const { return root.get(); }

    // A new, active node with identity transform as the last child of `parent` (null: the root).
    // `parent` must belong to this scene.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // A node by its '/'-separated path from the root ("SoundController/BGSound"); a leading '/' is
    // allowed. Same matching rules as Node::Find. Null when none.
    Node* Find(std::string_view path) const;
    // The first node with this name anywhere, depth first; null when none.
    Node* FindByName(std::string_view name) const;

    // A deep copy of `original` and its subtree (names, active flags, local transforms, visuals,
    // colliders, tags, kinds, layers; destroyed nodes are skipped; userData is not copied) as the
    // last child of `parent` (null: the root). The copy keeps the original's local transform, so it
    // sits where the original would under the new parent, and its active flag, so the clone of an
    // inactive template is inactive until shown. `original` may belong to another scene.
    Node* Instantiate(const Node* original, Node* parent = nullptr);

    // Marks `node` and its subtree for deletion at EndFrame (see above). Null, the root and nodes
    // already marked are ignored.
    void Destroy(Node* node);
    // Raises OnDestroyed and deletes what Destroy marked. Call once at the end of every frame.
    void EndFrame();
    // Raised at EndFrame, just before the node is deleted; the pointer is still valid in the handler.
    Event<Node*> OnDestroyed;

    // The nearest enabled collider of a node shown in the hierarchy, on a layer of `mask`, that the
    // ray enters within maxDistance. Colliders that contain the ray's origin are not hit. Null when
    // nothing is hit or the ray has no direction. Ties go to the node met first depth first.
    // `disabledToo` counts disabled colliders as well (what a tap would meet if they were on).
    std::optional<RaycastHit> Pick(const Ray& ray, LayerMask mask = kAllLayers, float maxDistance = 1.0e30f,
                                   bool disabledToo = false) const;

    // Every node except the root, destroyed ones included until EndFrame.
    std::size_t NodeCount() const;

private:
    std::unique_ptr<Node> Clone(const Node& original);
    static void Mark(Node& node);
    static void CollectDying(Node& node, bool parentDying, std::vector<Node*>& out);
    static void Sweep(Node& node);

    std::unique_ptr<Node> root;
    bool hasPendingDestroy = false;
};

// The distance along the unit-length ray direction at which the ray enters the collider of `node`
// (the node's world transform applied), or nothing when it misses or starts inside. Exposed for
// input routing and tests; Scene::Pick uses it.
std::optional<float> RayEntersCollider(const Ray& ray, const Node& node, const Collider& collider);

}  // namespace lw
