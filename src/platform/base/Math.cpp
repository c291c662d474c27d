/*
 * Converts between Euler degrees and quaternions, and clamps, interpolates, steps and compares
 * floats and glm vectors without keeping state. QuatToEuler reads its angles from the matrix that
 * EulerToQuat's yaw * pitch * roll product gives, so the two must change together. The clamped
 * Lerp overloads all limit t through Clamp01.
 */
#include "platform/base/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lw {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative remainder can round up to 360 itself (-1e-6 does), which must
    // become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quat EulerToQuat(Vec3 degrees) {
    const Quat yaw = glm::angleAxis(glm::radians(degrees.y), Vec3(0.0f, 1.0f, 0.0f));
    const Quat pitch = glm::angleAxis(glm::radians(degrees.x), Vec3(1.0f, 0.0f, 0.0f));
    const Quat roll = glm::angleAxis(glm::radians(degrees.z), Vec3(0.0f, 0.0f, 1.0f));
    return yaw * pitch * roll;
}

Vec3 QuatToEuler(Quat q) {
    q = glm::normalize(q);
    // Rotation matrix of yaw(Y) * pitch(X) * roll(Z); m[col][row] in glm.
    const float w = q.w, x = q.x, y = q.y, z = q.z;
    // Row 1 (y), column 2 (z) element: -sin(pitch).
    const float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Within about 0.26 degrees of straight up or down, cos(pitch) nearly vanishes from the four
    // elements used below and atan2 would work on rounding noise, so pitch snaps to 90 or -90.
    if (std::abs(sinPitch) > 0.99999f) {
        pitch = std::copysign(90.0f, sinPitch);
        // Roll folded into yaw: yaw from the X column.
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        // At pitch 90 only yaw minus roll can be recovered: yaw 50 with roll 20 comes back as yaw
        // 30, roll 0.
        yaw = glm::degrees(std::atan2(-m20, m00));
        roll = 0.0f;
    } else {
        pitch = glm::degrees(std::asin(sinPitch));
        const float m02 = 2.0f * (x * z + w * y);
        const float m22 = 1.0f - 2.0f * (x * x + y * y);
        const float m10 = 2.0f * (x * y + w * z);
        const float m11 = 1.0f - 2.0f * (x * x + z * z);
        yaw = glm::degrees(std::atan2(m02, m22));
        roll = glm::degrees(std::atan2(m10, m11));
    }
    return Vec3(Wrap360(pitch), Wrap360(yaw), Wrap360(roll));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

namespace {
template <class V>
V MoveTowardsVec(V current, V target, float maxDelta) {
    const V delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters for a negative maxDelta, where the first test fails and coincident
    // points would divide by zero.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}
}  // namespace

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    return MoveTowardsVec(current, target, maxDelta);
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    return MoveTowardsVec(current, target, maxDelta);
}

bool Approximately(float a, float b) {
    // The absolute floor is about 9.5e-7, so the relative part takes over near magnitude 1; at
    // 1000 the tolerance is 0.001.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::epsilon() * 8.0f);
    return std::abs(b - a) < tolerance;
}

}  // namespace lw
