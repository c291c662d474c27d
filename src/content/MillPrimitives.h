#pragma once
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Types.h"

namespace lw {

class ModelLibrary;
class Node;
class Scene;

// Low-poly pieces of the mill's scene, made from primitives: models, slot rows, tap areas and
// forklifts. Free functions of the mill builder; the nodes belong to the scene.

// A node with a mesh of one primitive, at a local position under `parent`.
Node* Model(Scene& world, Node* parent, const std::string& name, PrimitiveShape shape, Vec3 size, Color color,
            Vec3 localPosition = Vec3(0.0f));
// One more primitive in the mesh of `node` (none when it has no mesh).
void AddPart(Node* node, PrimitiveShape shape, Vec3 position, Vec3 size, Color color);
// Hidden slot nodes at the given world points, dressed as `model` (tinted parts in `tint`).
std::vector<Node*> Slots(Scene& world, const ModelLibrary& models, Node* parent, const std::string& prefix,
                         const std::vector<Vec3>& points, const std::string& model, Color tint);
// A box collider and the tap kind of the node.
void TapArea(Node* node, Vec3 halfExtents, const std::string& kind, Vec3 center = Vec3(0.0f));

// A forklift: its body is a pivot on the ground that the path follower moves; the chassis (the
// "forklift" model in `color`) stands on it with a seated driver, four wheels and hidden places
// for its load on the forks, three a row, rows `loadHeight` apart, each dressed as `loadModel`.
struct Vehicle {
    Node* body = nullptr;
    std::vector<Node*> places;
    std::vector<Node*> wheels;
    Node* driver = nullptr;
};
Vehicle BuildVehicle(Scene& world, const ModelLibrary& models, Node* parent, const std::string& name,
                     Color color, int places, const std::string& loadModel, Color loadTint, float loadHeight,
                     Vec3 rest);

}  // namespace lw
