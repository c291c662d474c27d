#pragma once
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Types.h"

namespace lw {

class Node;
class Scene;

// Low-poly pieces of the mill's scene, made from primitives: models, slot rows, tap areas and
// forklifts. Free functions of the mill builder; the nodes belong to the scene.

// A node with a mesh of one primitive, at a local position under `parent`.
Node* Model(Scene& world, Node* parent, const std::string& name, PrimitiveShape shape, Vec3 size, Color color,
            Vec3 localPosition = Vec3(0.0f));
// One more primitive in the mesh of `node` (none when it has no mesh).
void AddPart(Node* node, PrimitiveShape shape, Vec3 position, Vec3 size, Color color);
// Hidden slot nodes at the given world points.
std::vector<Node*> Slots(Scene& world, Node* parent, const std::string& prefix,
                         const std::vector<Vec3>& points, PrimitiveShape shape, Vec3 size, Color color);
// A box collider and the tap kind of the node.
void TapArea(Node* node, Vec3 halfExtents, const std::string& kind, Vec3 center = Vec3(0.0f));

// A forklift: its body is a pivot on the ground that the path follower moves; the model stands on
// it with a driver, hidden places for its load and four wheels.
struct Vehicle {
    Node* body = nullptr;
    std::vector<Node*> places;
    std::vector<Node*> wheels;
    Node* driver = nullptr;
};
Vehicle BuildVehicle(Scene& world, Node* parent, const std::string& name, Color color, int places, Color load,
                     Vec3 rest);

}  // namespace lw
