/*
 * Keeps the parent and child links of the board's transforms and converts points between local and
 * world space. Both conversions walk the parent chain recursively, so nothing is cached and a
 * change to an ancestor shows at once. Reparenting uses them to hold an object in place.
 */
#include "tilematch/BoardObject.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

Vec2 Rotate(Vec2 p, float degrees) {
    if (degrees == 0.0f) return p;
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace

BoardObject::BoardObject(std::string objectName) : name(std::move(objectName)) {}

// Orphaned children keep their local values, so from here on those are read as world values.
BoardObject::~BoardObject() {
    Detach();
    for (BoardObject* child : children) child->parent = nullptr;
}

bool BoardObject::IsActiveInHierarchy() const {
    for (const BoardObject* o = this; o; o = o->parent) {
        if (!o->activeSelf) return false;
    }
    return true;
}

void BoardObject::Detach() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void BoardObject::SetParent(BoardObject* newParent, bool worldPositionStays) {
    // Read before Detach, while the old parent chain still defines where the object is.
    const Vec3 world = WorldPosition();
    Detach();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    // Only the position is restored; localScale and localRotationZ stay as they are and now act
    // under the new parent.
    if (worldPositionStays) SetWorldPosition(world);
}

void BoardObject::SetAsLastSibling() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

std::size_t BoardObject::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Vec3 BoardObject::TransformPoint(Vec3 local) const {
    // Scale first, then turn, then shift: with scale 2, a turn of 90 degrees and position (3, 0),
    // local (1, 0) becomes (2, 0), then (0, 2), then (3, 2).
    const Vec2 turned = Rotate({local.x * localScale.x, local.y * localScale.y}, localRotationZ);
    const Vec3 inParent{turned.x + localPosition.x, turned.y + localPosition.y,
                        local.z * localScale.z + localPosition.z};
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 BoardObject::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse order: the ancestors first, then this object's shift, turn
    // and scale.
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vec2 turned = Rotate({inParent.x - localPosition.x, inParent.y - localPosition.y}, -localRotationZ);
    // An axis scaled to zero has no inverse; it yields 0 instead of a division by zero.
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {divide(turned.x, localScale.x), divide(turned.y, localScale.y),
            divide(inParent.z - localPosition.z, localScale.z)};
}

Vec3 BoardObject::WorldPosition() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void BoardObject::SetWorldPosition(Vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

}  // namespace lw
