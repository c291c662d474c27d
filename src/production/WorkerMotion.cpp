#include "production/WorkerMotion.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/scene/Node.h"

namespace lw {

float WorkerMotion::YawTowards(Vec3 from, Vec3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // A yaw of a turns forward (0, 0, -1) into (-sin a, 0, -cos a).
    return std::atan2(-dx, -dz) * 180.0f / glm::pi<float>();
}

void WorkerMotion::FaceTowards(Node& node, Vec3 target) {
    const Vec3 from = node.Position();
    if (std::abs(target.x - from.x) < 1.0e-5f && std::abs(target.z - from.z) < 1.0e-5f) return;
    node.SetEulerAngles({0.0f, YawTowards(from, target), 0.0f});
}

}  // namespace lw
