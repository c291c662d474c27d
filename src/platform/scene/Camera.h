#pragma once
#include <glm/mat4x4.hpp>
#include <optional>

#include "platform/base/Math.h"
#include "platform/scene/Types.h"

namespace lw {

class Node;

enum class ProjectionMode { Perspective, Orthographic };

// A camera: where the world is seen from and how it is projected onto the window.
//
// Screen coordinates are window pixels with the origin at the top-left corner and y growing
// downwards; (viewportSize.x, viewportSize.y) is the bottom-right corner. The camera looks along its
// local -Z with +Y up (see platform/scene/Types.h). Matrices follow OpenGL: clip-space depth -1..1.
//
// The camera either stands on its own (its own position and rotation) or is attached to a node,
// whose world transform it then uses; SetPosition/SetRotation then move the node. An attached node
// must outlive the attachment. Owned by the object that drives it (the camera controller, the
// board); the renderer reads it.
class Camera {
public:
    ProjectionMode mode = ProjectionMode::Perspective;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // Half the visible height in world units (orthographic). Kept in perspective mode too, where the
    // camera controller reads it as a setting.
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // The window's size in pixels.
    Vec2 viewportSize{720.0f, 1280.0f};
    // A solid colour the window is cleared to before what this camera shows is drawn (a scene with
    // a plain backdrop then needs no backdrop to fill); none: the renderer's own background.
    std::optional<Color> background;

    void AttachTo(Node* node) { attached = node; }
    Node* AttachedNode() const { return attached; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 Forward() const;

    // Width over height of the viewport (1 when the height is 0).
    float Aspect() const;

    glm::mat4 ViewMatrix() const;        // world to camera
    glm::mat4 ProjectionMatrix() const;  // camera to clip

    // The ray from the near plane through a screen pixel, with unit direction (perspective: from
    // the eye outwards; orthographic: along Forward from the point on the near plane).
    Ray ScreenPointToRay(Vec2 screen) const;
    // x, y: the screen pixel of a world point; z: its distance in front of the camera along Forward
    // (negative behind the camera, where x and y are meaningless).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse: the world point at screen (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

private:
    Node* attached = nullptr;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lw
