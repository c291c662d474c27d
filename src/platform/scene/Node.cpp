/*
 * Keeps a tree of transforms in which a parent owns its children and a child points back to its
 * parent. Only local position, rotation and scale are stored; world values are worked out by
 * walking up the parents on each query, so moving a parent needs no update below it. World setters
 * convert into the parent's space and store the local result. Changes of parent pass the owning
 * pointer from one child list to another, which keeps raw pointers to the node valid.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Scene.h"

namespace lw {

Node::Node(Scene* owner, std::string nodeName) : scene(owner), name(std::move(nodeName)) {}

Node::~Node() = default;

// One inactive or destroyed ancestor is enough to make the whole branch below it inactive.
bool Node::IsActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent) {
        if (!n->activeSelf || n->destroyed) return false;
    }
    return true;
}

void Node::SetLocalRotation(Quat rotation) { localRotation = glm::normalize(rotation); }

Vec3 Node::LocalEulerAngles() const { return QuatToEuler(localRotation); }

void Node::SetLocalEulerAngles(Vec3 degrees) { localRotation = EulerToQuat(degrees); }

Vec3 Node::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Node::SetPosition(Vec3 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

Quat Node::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Node::SetRotation(Quat world) {
    world = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // again removes rounding drift.
    localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world;
}

Vec3 Node::EulerAngles() const { return QuatToEuler(Rotation()); }

void Node::SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplied axis by axis without regard to rotation, so under a rotated parent with uneven scale
// it only approximates the true world scale.
Vec3 Node::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

glm::mat4 Node::LocalMatrix() const {
    // Applied from right to left: scale first, then rotation, then translation. Another order
    // would let the scale stretch the offset.
    return glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
           glm::scale(glm::mat4(1.0f), localScale);
}

glm::mat4 Node::WorldMatrix() const { return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

glm::mat4 Node::WorldToLocalMatrix() const { return glm::inverse(WorldMatrix()); }

Vec3 Node::TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Node::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f)); }

// Uses rotation alone, so a unit vector keeps its length whatever the scale, and position plays no
// part.
Vec3 Node::TransformDirection(Vec3 local) const { return Rotation() * local; }

Vec3 Node::InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

Vec3 Node::Forward() const { return TransformDirection(Vec3(0.0f, 0.0f, -1.0f)); }
Vec3 Node::Right() const { return TransformDirection(Vec3(1.0f, 0.0f, 0.0f)); }
Vec3 Node::Up() const { return TransformDirection(Vec3(0.0f, 1.0f, 0.0f)); }

bool Node::SetParent(Node* newParent, bool keepWorld) {
    if (parent == nullptr) return false;  // the root (or a node being cloned)
    Node* target = newParent ? newParent : scene->Root();
    // IsChildOf also accepts the node itself, so this refuses both self-parenting and moving a
    // node below its own descendant, which would cut a loop off from the tree.
    if (target->scene != scene || target->IsChildOf(this)) return false;

    // Read before the move, because these values depend on the old parent chain.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    // The node joins the end of the target's list, even when the target is already its parent.
    // Without keepWorld its local values stay and its world pose follows the new parent.
    target->AddChild(parent->DetachChild(this));

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = target->LossyScale();
        for (int i = 0; i < 3; ++i) {
            // A world scale of 2 under a parent scale of 4 gives 0.5. On an axis where the
            // parent's scale is 0 no local value could restore it, so the old one stays.
            if (parentScale[i] != 0.0f) localScale[i] = worldScale[i] / parentScale[i];
        }
    }
    return true;
}

Node* Node::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (!child->destroyed && child->name == childName) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const { return FindPath(path); }

Node* Node::FindPath(std::string_view path) const {
    // An empty path names the node itself, which also makes a trailing slash harmless.
    if (path.empty()) return const_cast<Node*>(this);
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->destroyed || child->name != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // Siblings may share a name, so a failed search below one match goes on to the next: for
        // "A/B", a second A is tried when the first has no B.
        if (Node* found = child->FindPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Searches depth first, so a match deep under an earlier child wins over a direct child later in
// the list.
Node* Node::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : children) {
        if (child->destroyed) continue;
        if (child->name == descendantName) return child.get();
        if (Node* found = child->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

std::size_t Node::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        // Destroyed siblings still in the list count towards the index.
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent) return;
    auto& siblings = parent->children;
    const std::size_t from = SiblingIndex();
    // The list holds at least this node, so size - 1 cannot wrap below zero.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index is the final place after removal: in A, B, C, moving A to 2 gives B, C, A.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent) SetSiblingIndex(parent->children.size() - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n != nullptr; n = n->parent) {
        if (n == ancestor) return true;
    }
    return false;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // Stops before the root, so the root's own path is empty and other paths start with the name
    // of a child of the root.
    for (const Node* n = this; n != nullptr && n->parent != nullptr; n = n->parent) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name;
    }
    return out;
}

// Takes ownership of a non-null child. The returned pointer stays valid when the list grows, since
// only the owning pointers move.
Node* Node::AddChild(std::unique_ptr<Node> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

// Hands ownership to the caller, so dropping the result deletes the node with its subtree. Returns
// null when child is not a direct child.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<Node> out = std::move(*it);
            children.erase(it);
            out->parent = nullptr;
            return out;
        }
    }
    return nullptr;
}

}  // namespace lw
