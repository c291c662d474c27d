#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/base/Math.h"
#include "platform/scene/Types.h"

namespace lw {

class Scene;

// A scene object: a name, a shown/hidden flag, a local transform under its parent, the visual the
// renderer draws and an optional collider for picking. Nodes are made and owned by their Scene
// (Scene::CreateNode, Scene::Instantiate); a node owns its children, so destroying a node destroys
// its subtree. Every node but the scene's root has a parent.
//
// Transforms: local = translate(position) * rotate(rotation) * scale(scale); world = parent world
// * local. World rotation is the product of the local rotations (scale ignored) and LossyScale the
// product of the local scales per axis, both exact while no rotated parent scales non-uniformly.
// Euler angles are degrees, converted by EulerToQuat/QuatToEuler of platform/base/Math.h.
//
// The descriptive fields below (visual, collider, tag, kind, layer, userData) are plain data that
// the owner sets and the renderer, picking and input routing read.
class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene* GetScene() const { return scene; }
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    // --- shown / hidden ---------------------------------------------------------------------------
    // The node's own flag. A node is shown (active in the hierarchy) only when it and every ancestor
    // is active and it has not been destroyed.
    void SetActive(bool active) { activeSelf = active; }
    bool IsActive() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    // True from Scene::Destroy of this node or an ancestor until the node is deleted at EndFrame.
    bool IsDestroyed() const { return destroyed; }

    // --- local transform --------------------------------------------------------------------------
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 position) { localPosition = position; }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale) { localScale = scale; }

    // --- world transform --------------------------------------------------------------------------
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    Vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;         // local to world
    glm::mat4 WorldToLocalMatrix() const;  // its inverse

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Directions are turned only (neither scaled nor moved).
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;
    Vec3 Forward() const;  // world -Z of the node
    Vec3 Right() const;    // world +X
    Vec3 Up() const;       // world +Y

    // --- hierarchy --------------------------------------------------------------------------------
    Node* Parent() const { return parent; }
    // Moves this node under `newParent` (null: the scene's root) as its last child. keepWorld keeps
    // the world position, rotation and (as far as LossyScale can express it) scale; otherwise the
    // local values are kept. Refused (returns false, nothing changes) for the root, for a parent of
    // another scene, and for this node or one of its descendants as the parent.
    bool SetParent(Node* newParent, bool keepWorld = true);

    std::size_t ChildCount() const { return children.size(); }
    Node* Child(std::size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    // Destroyed children stay in this list until EndFrame, so a loop over the children may destroy
    // them; reparenting during such a loop changes the list.
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }

    // The first direct child with this name that is not destroyed; null when none.
    Node* FindChild(std::string_view childName) const;
    // A descendant by a '/'-separated path of child names ("Body/Wheels/Front"). When names repeat,
    // every matching child is tried in order, so the first match depth-first wins. The empty path is
    // this node. Destroyed nodes are skipped. Null when none.
    Node* Find(std::string_view path) const;
    // The first descendant with this name, depth first in child order; null when none.
    Node* FindDescendant(std::string_view descendantName) const;

    // Position among the parent's children (0 for the root).
    std::size_t SiblingIndex() const;
    // Moves this node to `index` among its siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when `ancestor` is this node or one of its ancestors.
    bool IsChildOf(const Node* ancestor) const;
    // Names from the top-level node down to this one, joined by '/' (the root's own empty name is
    // left out), so scene.Find(node->Path()) finds this node while names along the way are unique.
    std::string Path() const;

    // --- what the renderer and picking read -------------------------------------------------------
    Visual visual;
    std::optional<Collider> collider;
    std::string tag;
    // What a tap target stands for (read by the world-tap dispatch).
    std::string kind;
    // 0..31, matched against the layer mask of Scene::Pick.
    int layer = 0;
    // A non-owning pointer the node's owner may set (e.g. its game component) so that picking and
    // input routing can reach it. Not copied by Instantiate.
    void* userData = nullptr;

    // The typed visuals; null when the node has none of that kind.
    MeshVisual* Mesh() { return std::get_if<MeshVisual>(&visual); }
    const MeshVisual* Mesh() const { return std::get_if<MeshVisual>(&visual); }
    SpriteVisual* Sprite() { return std::get_if<SpriteVisual>(&visual); }
    const SpriteVisual* Sprite() const { return std::get_if<SpriteVisual>(&visual); }

private:
    friend class Scene;
    Node(Scene* scene, std::string name);

    Node* AddChild(std::unique_ptr<Node> child);
    std::unique_ptr<Node> DetachChild(Node* child);
    Node* FindPath(std::string_view path) const;

    Scene* scene = nullptr;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::string name;
    bool activeSelf = true;
    bool destroyed = false;
    bool destroyNotified = false;  // OnDestroyed has been raised for it
    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};
};

}  // namespace lw
