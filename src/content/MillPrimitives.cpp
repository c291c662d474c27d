#include "content/MillPrimitives.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {

Node* Model(Scene& world, Node* parent, const std::string& name, PrimitiveShape shape, Vec3 size, Color color,
            Vec3 localPosition) {
    Node* node = world.CreateNode(name, parent);
    MeshVisual mesh;
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    node->visual = mesh;
    node->SetLocalPosition(localPosition);
    return node;
}

void AddPart(Node* node, PrimitiveShape shape, Vec3 position, Vec3 size, Color color) {
    if (MeshVisual* mesh = node->Mesh())
        mesh->parts.push_back(MeshPart{shape, position, Quat(1, 0, 0, 0), size, color});
}

std::vector<Node*> Slots(Scene& world, Node* parent, const std::string& prefix,
                         const std::vector<Vec3>& points, PrimitiveShape shape, Vec3 size, Color color) {
    std::vector<Node*> slots;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Node* slot = Model(world, parent, prefix + std::to_string(i), shape, size, color);
        slot->SetPosition(points[i]);
        slot->SetActive(false);
        slots.push_back(slot);
    }
    return slots;
}

void TapArea(Node* node, Vec3 halfExtents, const std::string& kind, Vec3 center) {
    Collider collider;
    collider.center = center;
    collider.halfExtents = halfExtents;
    node->collider = collider;
    node->kind = kind;
}

Vehicle BuildVehicle(Scene& world, Node* parent, const std::string& name, Color color, int places, Color load,
                     Vec3 rest) {
    Vehicle v;
    v.body = world.CreateNode(name, parent);
    v.body->SetPosition(rest);
    Node* chassis =
        Model(world, v.body, "Chassis", PrimitiveShape::Box, {1.0f, 0.6f, 1.4f}, color, {0.0f, 0.5f, 0.0f});
    AddPart(chassis, PrimitiveShape::Box, {0.0f, 0.9f, -0.55f}, {0.9f, 1.2f, 0.1f},
            {0.3f, 0.3f, 0.32f, 1.0f});
    v.driver = Model(world, chassis, "Driver", PrimitiveShape::Capsule, {0.4f, 0.8f, 0.4f},
                     {0.95f, 0.8f, 0.65f, 1.0f}, {0.0f, 0.7f, 0.25f});
    for (int i = 0; i < places; ++i) {
        Node* place = Model(
            world, chassis, "Load" + std::to_string(i), PrimitiveShape::Cylinder, {0.3f, 0.35f, 0.3f}, load,
            {-0.3f + 0.3f * static_cast<float>(i % 3), 0.5f + 0.35f * static_cast<float>(i / 3), -0.85f});
        place->SetActive(false);
        v.places.push_back(place);
    }
    const Vec3 corners[4] = {
        {-0.5f, -0.3f, 0.5f}, {0.5f, -0.3f, 0.5f}, {-0.5f, -0.3f, -0.5f}, {0.5f, -0.3f, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        Node* wheel = Model(world, chassis, "Wheel" + std::to_string(i), PrimitiveShape::Cylinder,
                            {0.35f, 0.15f, 0.35f}, {0.1f, 0.1f, 0.1f, 1.0f}, corners[i]);
        wheel->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        v.wheels.push_back(wheel);
    }
    return v;
}

}  // namespace lw
