#pragma once
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lw {

// A transform of the tile-match world: name, shown/hidden, local position, scale and a turn about
// the view axis (degrees), with a parent and children. The board, its layers, its cards, the
// holder slots and the shuffle pivot are BoardObjects; the renderer reads their world positions.
// Objects do not own each other: each is owned by the game object it belongs to (a card owns its
// transform, a layer its layer object, the world its fixed objects). Destroying an object detaches
// it from its parent and orphans its children. Not copyable; addresses stay fixed.
class BoardObject {
public:
    explicit BoardObject(std::string objectName = {});
    ~BoardObject();
    BoardObject(const BoardObject&) = delete;
    BoardObject& operator=(const BoardObject&) = delete;

    std::string name;
    Vec3 localPosition{0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float localRotationZ = 0.0f;

    bool IsActiveSelf() const { return activeSelf; }
    void SetActive(bool on) { activeSelf = on; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const;

    BoardObject* Parent() const { return parent; }
    const std::vector<BoardObject*>& Children() const { return children; }
    BoardObject* Child(std::size_t index) const {
        return index < children.size() ? children[index] : nullptr;
    }
    // Moves the object under `newParent` (null: the world root) as its last child. With
    // `worldPositionStays` the local position changes so that the world position does not.
    void SetParent(BoardObject* newParent, bool worldPositionStays = true);
    void SetAsLastSibling();
    std::size_t SiblingIndex() const;

    // Local point of this object -> world, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);

private:
    void Detach();

    bool activeSelf = true;
    BoardObject* parent = nullptr;
    std::vector<BoardObject*> children;
};

}  // namespace lw
