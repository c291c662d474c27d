/*
 * Fills a scene with a fixed set of sample objects under one root node. Solid makes a node with a
 * main shape and a collider, and Part makes further shapes that are appended to that node's mesh,
 * placed relative to it. The coin is built by hand because it shows a sprite and not a mesh.
 */
#include "app/RenderCheck.h"

#include "platform/scene/Scene.h"

namespace lw {
namespace {

// The collider is sized from the main shape alone; parts appended later do not enlarge it, so the
// drum's roof and the tree's crown add nothing to theirs.
Node* Solid(Scene& world, Node* parent, const char* name, Vec3 at, PrimitiveShape shape, Vec3 size,
            Color colour) {
    Node* node = world.CreateNode(name, parent);
    node->SetLocalPosition(at);
    MeshVisual mesh;
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = colour;
    node->visual = mesh;
    Collider c;
    c.halfExtents = size * 0.5f;
    node->collider = c;
    return node;
}

MeshPart Part(PrimitiveShape shape, Vec3 at, Vec3 size, Color colour, Vec3 degrees = Vec3{0.0f}) {
    MeshPart p;
    p.shape = shape;
    p.position = at;
    p.size = size;
    p.color = colour;
    p.rotation = EulerToQuat(degrees);
    return p;
}

}  // namespace

void AddRenderCheckObjects(Scene& world) {
    Node* root = world.CreateNode("RenderCheck");
    Node* path = Solid(world, root, "Path", {0.0f, 0.01f, 1.0f}, PrimitiveShape::Plane, {3.0f, 0.0f, 22.0f},
                       {0.78f, 0.7f, 0.55f, 1.0f});
    // Solid gave the path a flat collider of 3 × 22 that would lie beneath the worker; a script
    // that taps the path then aims at the node's position.
    path->collider.reset();
    Solid(world, root, "Crate", {-4.5f, 0.75f, -6.0f}, PrimitiveShape::Box, {1.5f, 1.5f, 1.5f},
          {0.72f, 0.5f, 0.3f, 1.0f});

    Node* drum = Solid(world, root, "Drum", {4.5f, 1.25f, -6.0f}, PrimitiveShape::Cylinder,
                       {2.4f, 2.5f, 2.4f}, {0.45f, 0.6f, 0.78f, 1.0f});
    // The drum's top is at 1.25 + 1.25 = 2.5. The roof's centre is at 1.25 + 1.9 = 3.15 and half
    // its height is 0.65, so its base sits on that top.
    drum->Mesh()->parts.push_back(
        Part(PrimitiveShape::Cone, {0.0f, 1.9f, 0.0f}, {2.8f, 1.3f, 2.8f}, {0.85f, 0.35f, 0.3f, 1.0f}));

    Node* tree = Solid(world, root, "Tree", {-4.5f, 0.8f, 0.0f}, PrimitiveShape::Cylinder, {0.5f, 1.6f, 0.5f},
                       {0.5f, 0.34f, 0.2f, 1.0f});
    // The crown reaches down to 0.8 + 1.8 - 1.1 = 1.5, a little below the trunk's top at 1.6, so
    // no gap shows.
    tree->Mesh()->parts.push_back(
        Part(PrimitiveShape::Sphere, {0.0f, 1.8f, 0.0f}, {2.4f, 2.2f, 2.4f}, {0.3f, 0.62f, 0.3f, 1.0f}));

    Node* worker = Solid(world, root, "Worker", {1.0f, 0.9f, 0.0f}, PrimitiveShape::Capsule,
                         {0.7f, 1.4f, 0.7f}, {0.95f, 0.6f, 0.2f, 1.0f});
    worker->Mesh()->parts.push_back(
        Part(PrimitiveShape::Sphere, {0.0f, 1.0f, 0.0f}, {0.55f, 0.55f, 0.55f}, {0.98f, 0.84f, 0.7f, 1.0f}));

    Node* truck = Solid(world, root, "Truck", {3.5f, 0.9f, 5.0f}, PrimitiveShape::Box, {2.2f, 1.4f, 3.6f},
                        {0.9f, 0.9f, 0.86f, 1.0f});
    auto& parts = truck->Mesh()->parts;
    parts.push_back(
        Part(PrimitiveShape::Box, {0.0f, -0.1f, -2.4f}, {2.2f, 1.2f, 1.3f}, {0.3f, 0.5f, 0.85f, 1.0f}));
    // Four wheels, one for each pair of x and z. A cylinder stands along y, so the 90 degree turn
    // about z lays its axis across the truck.
    for (float x : {-1.15f, 1.15f})
        for (float z : {-2.4f, 1.1f})
            parts.push_back(Part(PrimitiveShape::Cylinder, {x, -0.55f, z}, {0.8f, 0.35f, 0.8f},
                                 {0.2f, 0.2f, 0.22f, 1.0f}, {0.0f, 0.0f, 90.0f}));

    Node* sign = Solid(world, root, "Sign", {-3.0f, 1.6f, 6.0f}, PrimitiveShape::Quad, {2.0f, 1.2f, 0.0f},
                       {0.95f, 0.85f, 0.4f, 1.0f});
    // The post spans y = 0 to 1 and ends at the lower edge of the board, 1.6 - 0.6 = 1.
    sign->Mesh()->parts.push_back(
        Part(PrimitiveShape::Box, {0.0f, -1.1f, -0.05f}, {0.15f, 1.0f, 0.15f}, {0.5f, 0.4f, 0.3f, 1.0f}));

    Node* coin = world.CreateNode("Coin", root);
    coin->SetLocalPosition({-1.5f, 2.5f, -3.0f});
    SpriteVisual sprite;
    sprite.sprite = "icon_cash";
    sprite.size = {1.5f, 1.5f};
    sprite.billboard = true;
    coin->visual = sprite;
}

}  // namespace lw
