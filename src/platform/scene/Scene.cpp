/*
 * Keeps a tree of nodes under a hidden root, creates and clones nodes into it, deletes them in two
 * phases and picks the nearest collider along a ray. Destroy merely marks a subtree and sets
 * hasPendingDestroy; EndFrame then notifies listeners and frees the marked nodes, so node pointers
 * stay usable until that point. Searches and picking start at the root and work down. Picking
 * brings the ray to unit length first, which lets both collider tests return plain world
 * distances.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace lw {

namespace {

// Counts the node itself and everything below it, including destroyed nodes that EndFrame has not
// freed yet.
std::size_t CountSubtree(const Node& node) {
    std::size_t n = 1;
    for (const auto& child : node.Children()) n += CountSubtree(*child);
    return n;
}

// The range is tested before the shift because shifting by a negative or too large count is
// undefined. Layer 3 matches a mask with the value 8.
bool InMask(int layer, LayerMask mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

// Slab test in the node's local space, where a rotated box is aligned to the axes: the ray is
// inside the box where its intervals for all three axes overlap.
std::optional<float> RayEntersBox(const Ray& ray, const Node& node, const Collider& collider) {
    const glm::mat4 world = node.WorldMatrix();
    if (std::abs(glm::determinant(world)) < 1.0e-12f) return std::nullopt;  // flattened to nothing
    const glm::mat4 toLocal = glm::inverse(world);
    // The transform is affine, so a ray parameter in local space is the same distance along the
    // world ray.
    const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f));
    // The zero w leaves out translation. The result must not be normalized: at node scale 2, a ray
    // from x = -10 along +X becomes origin -5 and direction 0.5, so a face at local -1 gives 8,
    // the world distance to -2.
    const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    const Vec3 lo = collider.center - collider.halfExtents;
    const Vec3 hi = collider.center + collider.halfExtents;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses when it starts
        // outside them and otherwise puts no limit on the interval.
        if (std::abs(d[i]) < 1.0e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        // A negative direction component reaches the high face first.
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    if (tExit < tEnter || tEnter <= 0.0f) return std::nullopt;  // missed, behind, or starts inside
    return tEnter;
}

// Solves t*t + 2*b*t + c = 0, which holds only for a unit direction. With the centre 10 ahead and
// radius 2, b is -10, c is 96 and disc is 4, so the ray enters at 8.
std::optional<float> RayEntersSphere(const Ray& ray, const Node& node, const Collider& collider) {
    const Vec3 centre = node.TransformPoint(collider.center);
    const Vec3 s = glm::abs(node.LossyScale());
    // The largest axis scale is used, so the shape stays a sphere under non-uniform scaling.
    const float r = collider.radius * std::max({s.x, s.y, s.z});
    const Vec3 oc = ray.origin - centre;
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - r * r;
    if (c <= 0.0f) return std::nullopt;  // starts inside
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t <= 0.0f) return std::nullopt;  // behind the origin
    return t;
}

void PickSubtree(const Node& node, const Ray& ray, LayerMask mask, float maxDistance, bool disabledToo,
                 std::optional<RaycastHit>& best) {
    // Returning here also skips the children, so an inactive ancestor hides its whole subtree
    // without a walk up the parents. disabledToo admits disabled colliders but not inactive nodes.
    if (!node.IsActive() || node.IsDestroyed()) return;
    if (node.collider && (node.collider->enabled || disabledToo) && InMask(node.layer, mask)) {
        if (auto t = RayEntersCollider(ray, node, *node.collider)) {
            // The strict comparison keeps the node found first when two hits are equally far; a
            // hit at exactly maxDistance counts.
            if (*t <= maxDistance && (!best || *t < best->distance)) {
                best = RaycastHit{const_cast<Node*>(&node), *t, ray.PointAt(*t)};
            }
        }
    }
    for (const auto& child : node.Children()) PickSubtree(*child, ray, mask, maxDistance, disabledToo, best);
}

}  // namespace

std::optional<float> RayEntersCollider(const Ray& ray, const Node& node, const Collider& collider) {
    return collider.shape == ColliderShape::Box ? RayEntersBox(ray, node, collider)
                                                : RayEntersSphere(ray, node, collider);
}

// Node's constructor is private and open to Scene as a friend, so plain new is used where
// make_unique could not reach it.
Scene::Scene() : root(new Node(this, "")) {}

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string name, Node* parent) {
    Node* target = parent ? parent : root.get();
    assert(target->scene == this && "CreateNode: parent of another scene");
    // Where asserts are compiled out, a parent from another scene is replaced by this scene's
    // root.
    if (target->scene != this) target = root.get();
    return target->AddChild(std::unique_ptr<Node>(new Node(this, std::move(name))));
}

Node* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Tested after the slash is removed, so "/" also gives null; Node::Find would answer an empty
    // path with the root itself.
    if (path.empty()) return nullptr;
    return root->Find(path);
}

Node* Scene::FindByName(std::string_view name) const { return root->FindDescendant(name); }

Node* Scene::Instantiate(const Node* original, Node* parent) {
    if (original == nullptr) return nullptr;
    Node* target = parent ? parent : root.get();
    assert(target->scene == this && "Instantiate: parent of another scene");
    if (target->scene != this) target = root.get();
    // The copy is built apart and attached afterwards, so cloning a node into its own subtree
    // copies the subtree as it was.
    return target->AddChild(Clone(*original));
}

// The new nodes belong to this scene even if the original does not. Destroy flags and userData
// keep their defaults, so a copy of a destroyed node starts out live, while destroyed children are
// left out.
std::unique_ptr<Node> Scene::Clone(const Node& original) {
    std::unique_ptr<Node> copy(new Node(this, original.name));
    copy->activeSelf = original.activeSelf;
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copy->visual = original.visual;
    copy->collider = original.collider;
    copy->tag = original.tag;
    copy->kind = original.kind;
    copy->layer = original.layer;
    for (const auto& child : original.children) {
        if (!child->destroyed) copy->AddChild(Clone(*child));
    }
    return copy;
}

void Scene::Destroy(Node* node) {
    if (node == nullptr || node == root.get() || node->scene != this || node->destroyed) return;
    Mark(*node);
    hasPendingDestroy = true;
}

// Marks the whole subtree at once, so IsDestroyed can read one flag without looking at ancestors.
void Scene::Mark(Node& node) {
    node.destroyed = true;
    for (const auto& child : node.children) Mark(*child);
}

// Lists parents before their children. Nodes already notified are not listed again but are still
// descended into, which finds nodes that a handler added beneath them.
void Scene::CollectDying(Node& node, bool parentDying, std::vector<Node*>& out) {
    const bool dying = parentDying || node.destroyed;
    if (dying) {
        node.destroyed = true;  // a node moved or made under a dying one goes with it
        if (!node.destroyNotified) out.push_back(&node);
    }
    for (const auto& child : node.children) CollectDying(*child, dying, out);
}

void Scene::Sweep(Node& node) {
    // Erasing a child frees its subtree, so the recursion below visits survivors only.
    std::erase_if(node.children, [](const std::unique_ptr<Node>& child) { return child->destroyed; });
    for (const auto& child : node.children) Sweep(*child);
}

void Scene::EndFrame() {
    if (!hasPendingDestroy) return;
    // Handlers may destroy, reparent or create nodes; repeat until every dying node was notified.
    std::vector<Node*> dying;
    // If the handler for A destroys B, the second pass collects B and the third finds nothing and
    // ends the loop. Nothing is freed until then, which keeps the pointers in dying valid while
    // handlers run.
    for (;;) {
        hasPendingDestroy = false;
        dying.clear();
        for (const auto& child : root->children) CollectDying(*child, false, dying);
        if (dying.empty()) break;
        for (Node* node : dying) {
            // Set before the handlers run so that later passes leave this node out.
            node->destroyNotified = true;
            OnDestroyed.Invoke(node);
        }
    }
    Sweep(*root);
}

std::optional<RaycastHit> Scene::Pick(const Ray& ray, LayerMask mask, float maxDistance,
                                      bool disabledToo) const {
    const float length = glm::length(ray.direction);
    // Rejects a zero or NaN length before the division.
    if (!(length > 0.0f)) return std::nullopt;
    const Ray unit{ray.origin, ray.direction / length};
    std::optional<RaycastHit> best;
    PickSubtree(*root, unit, mask, maxDistance, disabledToo, best);
    return best;
}

// Leaves the root out of the count.
std::size_t Scene::NodeCount() const { return CountSubtree(*root) - 1; }

}  // namespace lw
