/*
 * Pins down the conventions of the math helpers: the axes and order of Euler angles, their range
 * when read back from a quaternion, and how the scalar and vector helpers clamp. Rotations are
 * compared by their effect or by a dot product, because different angles can describe the same
 * rotation.
 */
#include "platform/base/Math.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace lw {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathTest, EulerAnglesAreYUpYawPitchRoll) {
    // Yaw turns about Y: a quarter turn takes +Z to +X; pitch about X takes +Y to +Z.
    ExpectNear(EulerToQuat(Vec3(0.0f, 90.0f, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 0.0f));
    ExpectNear(EulerToQuat(Vec3(90.0f, 0.0f, 0.0f)) * Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f));
    // Roll applies first, yaw last.
    const Quat q = EulerToQuat(Vec3(0.0f, 90.0f, 90.0f));
    // Roll takes +X to +Y, which the yaw about Y leaves alone. Yaw first would have sent +X to -Z,
    // where the roll leaves it.
    ExpectNear(q * Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30}, {-10, -20, -30}, {45, 180, 0},
                          {80, 300, 200}, {0, 359, 0},  {30, 0, 270}};
    for (const Vec3& degrees : cases) {
        SCOPED_TRACE(degrees.x + degrees.y * 1000 + degrees.z * 1e6f);
        const Vec3 back = QuatToEuler(EulerToQuat(degrees));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever the angles chosen.
        EXPECT_NEAR(std::abs(glm::dot(EulerToQuat(back), EulerToQuat(degrees))), 1.0f, 1e-5f);
    }
    ExpectNear(QuatToEuler(EulerToQuat(Vec3(10, 20, 30))), Vec3(10, 20, 30), 1e-3f);
    ExpectNear(QuatToEuler(EulerToQuat(Vec3(-10, 0, 0))), Vec3(350, 0, 0), 1e-3f);
    // Gimbal lock at pitch 90: still the same rotation.
    const Quat locked = EulerToQuat(Vec3(90.0f, 30.0f, 20.0f));
    // At this pitch yaw and roll turn about the same axis, so the original angles cannot be
    // recovered separately.
    EXPECT_NEAR(std::abs(glm::dot(EulerToQuat(QuatToEuler(locked)), locked)), 1.0f, 1e-4f);
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_EQ(Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Clamp01(2.0f), 1.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // Lerp holds the factor at 1, while LerpUnclamped goes past the end: 2 + 2 * 1.5 = 5.
    EXPECT_EQ(Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(2, 4), 0.5f), Vec2(1, 2));
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // A step longer than the distance left stops at the target.
    EXPECT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    // The distance is 5, so a step of 1 covers a fifth of it.
    ExpectNear(MoveTowards(Vec3(0.0f), Vec3(3.0f, 4.0f, 0.0f), 1.0f), Vec3(0.6f, 0.8f, 0.0f));
    // No distance to cover, so there is no direction to divide out.
    EXPECT_EQ(MoveTowards(Vec3(1.0f), Vec3(1.0f), 1.0f), Vec3(1.0f));
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.001 fails at one.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
}

}  // namespace
}  // namespace lw
