#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Math.h"

namespace lw {

class Node;

// Coordinate frame of the scene: right-handed, Y up. A node's forward direction is its local -Z,
// right is +X, up is +Y (so an unrotated camera looks along -Z). Sizes are full extents in local
// units, before the node's scale.

// The primitive solids a mesh visual is built from. Each is centred on its local origin:
//   Box       size.x by size.y by size.z
//   Cylinder  diameter size.x (x) and size.z (z), height size.y, axis along Y
//   Sphere    diameters size.x, size.y, size.z (an ellipsoid when they differ)
//   Capsule   diameter size.x / size.z, total height size.y (caps included), axis along Y
//   Cone      base diameter size.x / size.z, height size.y, apex towards +Y
//   Plane     size.x by size.z in the XZ plane, facing +Y (size.y unused)
//   Quad      size.x by size.y in the XY plane, facing +Z (size.z unused)
// None draws nothing (a mesh made only of parts).
enum class PrimitiveShape { None, Box, Cylinder, Sphere, Capsule, Cone, Plane, Quad };

// One extra primitive of a mesh, placed relative to its node.
struct MeshPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 size{1.0f};
    Color color{1.0f};
};

// A low-poly model: a base primitive at the node's origin plus any number of parts, all drawn with
// flat lighting in their own colours.
struct MeshVisual {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 size{1.0f};
    Color color{1.0f};
    std::vector<MeshPart> parts;
};

// A flat image in the world: `sprite` names an image of the asset catalogue. Not billboarded, it
// lies in the node's XY plane facing +Z; billboarded, it always faces the camera. `size` is in
// world units before the node's scale.
struct SpriteVisual {
    std::string sprite;
    Color color{1.0f};
    Vec2 size{1.0f};
    bool billboard = false;
};

// What the renderer draws for a node: nothing, a mesh or a sprite.
using Visual = std::variant<std::monostate, MeshVisual, SpriteVisual>;

enum class ColliderShape { Box, Sphere };

// A pick volume in the node's local space, moved, turned and scaled with the node. A box spans
// center ± halfExtents; a sphere has `radius` around `center`, scaled by the largest axis of the
// node's world scale. Disabled colliders are never picked.
struct Collider {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};
    float radius = 0.5f;
    bool enabled = true;
};

// A half-line in world space. `direction` need not be unit length; Pick normalises it.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, -1.0f};
    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The nearest collider a ray met: its node, the distance along the (normalised) ray and the point.
struct RaycastHit {
    Node* node = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
};

// How an Euler-angle rotation tween reaches its target (see NodeTweens.h).
enum class RotateMode { Fast, FastBeyond360 };

// Layers are 0..31; a mask has bit n set to include layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// How a spline path maps a travelled distance d to a place on a path of length L (SplinePath.h).
// The values are fixed: scene data names end modes by them.
//   Loop     d wraps around: d mod L (an open path jumps from its end back to its start)
//   Reverse  ping-pong: forwards over [0, L], then back to the start, and again
//   Stop     d is clamped to [0, L]
//   Back     the path is travelled from its end towards its start: L - d, clamped
enum class PathEndMode : std::int32_t { Loop = 0, Reverse = 1, Stop = 2, Back = 3 };

// The movers that ride a PathFollower. Each kind has its own default speed and leg end
// (PathFollower::DefaultsFor).
enum class PathFollowerKind : std::int32_t {
    FarmTrolley,
    CottonStorageWorker,
    BobbinStorageWorker,
    LoomWorker,
    WhiteClothWorker,
    PackagingWorker,
    Truck,
    VIPCar,
    VIPInvestor,
};

}  // namespace lw
