#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
// Colours are r, g, b, a in [0, 1].
using Color = glm::vec4;

// Rotations: Y is up; yaw turns about Y, pitch about X, roll about Z, each by the right-hand rule
// of glm. Euler angles are degrees (x = pitch, y = yaw, z = roll), applied roll first, then pitch,
// then yaw: q = yaw * pitch * roll.
Quat EulerToQuat(Vec3 degrees);
// The inverse of EulerToQuat, each angle in [0, 360). At pitch ±90 the yaw takes the whole turn and
// roll is 0.
Vec3 QuatToEuler(Quat q);

float Clamp01(float v);
// Interpolation with t clamped to [0, 1]; the Unclamped forms extrapolate.
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec4 Lerp(Vec4 a, Vec4 b, float t);
float LerpUnclamped(float a, float b, float t);
// Moves `current` towards `target` by at most `maxDelta` (never past it).
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// True when a and b differ by less than a relative tolerance of 1e-6 (and at least 8 float epsilons
// absolute, so values near zero compare sensibly).
bool Approximately(float a, float b);

}  // namespace lw
