/*
 * Builds the mill's recurring scene pieces as nodes under a given parent and returns pointers to
 * them. Single primitives are filled in directly, while slots and forklifts are dressed through
 * the model library. Slots and load places start inactive, so other code has to switch them on.
 */
#include "content/MillPrimitives.h"

#include "content/ModelLibrary.h"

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
    // The part joins the node's existing mesh instead of becoming a child node, so it moves and
    // hides with the node.
    if (MeshVisual* mesh = node->Mesh())
        mesh->parts.push_back(MeshPart{shape, position, Quat(1, 0, 0, 0), size, color});
}

std::vector<Node*> Slots(Scene& world, const ModelLibrary& models, Node* parent, const std::string& prefix,
                         const std::vector<Vec3>& points, const std::string& model, Color tint) {
    std::vector<Node*> slots;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Node* slot = models.Build(world, parent, model, prefix + std::to_string(i), Vec3(0.0f), tint);
        // The slot is built at the parent's origin and then placed by world position, so the given
        // points hold wherever the parent stands.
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

Vehicle BuildVehicle(Scene& world, const ModelLibrary& models, Node* parent, const std::string& name,
                     Color color, int places, const std::string& loadModel, Color loadTint, float loadHeight,
                     Vec3 rest) {
    Vehicle v;
    v.body = world.CreateNode(name, parent);
    v.body->SetPosition(rest);
    Node* chassis = models.Build(world, v.body, "forklift", "Chassis", {0.0f, 0.5f, 0.0f}, color);
    v.driver = models.Build(world, chassis, "driver", "Driver", {0.0f, 0.3f, 0.3f});
    for (int i = 0; i < places; ++i) {
        // Integer division picks the row before the cast to float. For i = 4, i % 3 = 1 gives x =
        // 0.0 and i / 3 = 1 gives the second row, so with loadHeight 0.2 the height is -0.2 + 0.2
        // * 1.5 = 0.1.
        Node* place = models.Build(world, chassis, loadModel, "Load" + std::to_string(i),
                                   {-0.3f + 0.3f * static_cast<float>(i % 3),
                                    -0.2f + loadHeight * (0.5f + static_cast<float>(i / 3)), -0.95f},
                                   loadTint);
        place->SetActive(false);
        v.places.push_back(place);
    }
    // Offsets are from the chassis, which sits 0.5 above the body's pivot, so wheel centres come
    // out 0.25 above the ground.
    const Vec3 corners[4] = {
        {-0.5f, -0.25f, 0.5f}, {0.5f, -0.25f, 0.5f}, {-0.5f, -0.25f, -0.4f}, {0.5f, -0.25f, -0.4f}};
    for (int i = 0; i < 4; ++i) {
        Node* wheel = models.Build(world, chassis, "wheel", "Wheel" + std::to_string(i), corners[i]);
        wheel->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        v.wheels.push_back(wheel);
    }
    return v;
}

}  // namespace lw
