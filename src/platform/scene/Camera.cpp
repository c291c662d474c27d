/*
 * Converts between world space and window pixels through the view and projection matrices. Both
 * matrices are rebuilt from the current pose and settings on each call, so a changed field takes
 * effect at once. The pose comes from the attached node if there is one; the camera's own pose is
 * kept meanwhile and applies again after detaching.
 */
#include "platform/scene/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/scene/Node.h"

namespace lw {

Vec3 Camera::Position() const { return attached ? attached->Position() : position; }

void Camera::SetPosition(Vec3 world) {
    if (attached) {
        attached->SetPosition(world);
    } else {
        position = world;
    }
}

Quat Camera::Rotation() const { return attached ? attached->Rotation() : rotation; }

void Camera::SetRotation(Quat world) {
    if (attached) {
        attached->SetRotation(world);
    } else {
        rotation = glm::normalize(world);
    }
}

Vec3 Camera::Forward() const { return Rotation() * Vec3(0.0f, 0.0f, -1.0f); }

float Camera::Aspect() const { return viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f; }

glm::mat4 Camera::ViewMatrix() const {
    // The node's scale is not part of the view.
    return glm::inverse(glm::translate(glm::mat4(1.0f), Position()) * glm::mat4_cast(Rotation()));
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (mode == ProjectionMode::Orthographic) {
        // The size is half the height: 5 at aspect 0.5 shows 10 units high and 5 wide.
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // A viewport without size counts as one pixel to avoid dividing by zero.
    const float w = viewportSize.x > 0.0f ? viewportSize.x : 1.0f;
    const float h = viewportSize.y > 0.0f ? viewportSize.y : 1.0f;
    const float ndcX = 2.0f * screen.x / w - 1.0f;
    // Pixel y grows downwards but clip y upwards, so row 0 maps to 1 and the bottom edge to -1.
    const float ndcY = 1.0f - 2.0f * screen.y / h;
    const glm::mat4 toWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 nearPoint = toWorld * Vec4(ndcX, ndcY, -1.0f, 1.0f);
    Vec4 farPoint = toWorld * Vec4(ndcX, ndcY, 1.0f, 1.0f);
    // The inverse projection leaves a w other than 1 in perspective, so the point must be divided
    // by it.
    const Vec3 a = Vec3(nearPoint) / nearPoint.w;
    const Vec3 b = Vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    const float depth = glm::dot(world - Position(), Forward());
    return Vec3((ndc.x + 1.0f) * 0.5f * viewportSize.x, (1.0f - ndc.y) * 0.5f * viewportSize.y, depth);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Ray ray = ScreenPointToRay(Vec2(screen));
    const Vec3 forward = Forward();
    const float alongRay = glm::dot(ray.direction, forward);
    // The ray starts on the near plane and may run at a slant to Forward. For depth 10, near plane
    // 0.3 and a cosine of 0.8, t is 9.7 / 0.8 = 12.125.
    const float t = (screen.z - glm::dot(ray.origin - Position(), forward)) / alongRay;
    return ray.PointAt(t);
}

}  // namespace lw
