/*
 * Checks a smooth curve through control points that is read by distance travelled and not by curve
 * parameter. An end mode first maps any distance onto the path, and the point, direction and
 * rotation are then taken from there. The reverse query finds the distance closest to a world
 * point. Edits raise OnEdited, while a space node can move the whole curve without one. Paths with
 * no length have to answer without NaN.
 */
#include "platform/scene/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "VecNear.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

// Local forward is -Z, so a path rotation applied to this vector gives the direction the mover
// faces.
constexpr Vec3 kForward{0.0f, 0.0f, -1.0f};

// Eight points on a circle of radius 5 in the XZ plane around (0, 1, 0).
std::vector<Vec3> CirclePoints() {
    std::vector<Vec3> points;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        points.push_back({5.0f * std::cos(a), 1.0f, 5.0f * std::sin(a)});
    }
    return points;
}

TEST(SplinePath, UnevenlySpacedStraightPathIsTravelledAtConstantSpeed) {
    SplinePath path("Move_Storage_Machine");
    // The gaps are 1, 1 and 8. Travel by curve parameter would spend equal time in each and race
    // through the last, so equal distances have to give equal steps whatever the spacing.
    path.SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}}, false);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    for (float d : {0.0f, 0.5f, 1.5f, 4.0f, 9.0f, 10.0f}) {
        EXPECT_VEC_NEAR(path.PointAtDistance(d, PathEndMode::Stop), Vec3(d, 0, 0)) << "at " << d;
        EXPECT_VEC_NEAR(path.RotationAtDistance(d, PathEndMode::Stop) * kForward, Vec3(1, 0, 0))
            << "at " << d;
    }
}

TEST(SplinePath, EqualDistanceStepsOnACurveCoverEqualChords) {
    SplinePath path;
    path.SetControlPoints(CirclePoints(), true);
    const float length = path.Length();
    // The curve through eight points of a circle stays close to it (and cuts its arcs a little).
    EXPECT_NEAR(length, 2.0f * std::numbers::pi_v<float> * 5.0f, 0.3f);

    // Each step is about 0.157 long. On a radius of 5 the chord is shorter than the arc by only
    // about 0.004 percent, so the 1 percent tolerance below is left for uneven spacing along the
    // curve.
    constexpr int kSteps = 200;
    const float step = length / kSteps;
    Vec3 previous = path.PointAtDistance(0.0f, PathEndMode::Stop);
    EXPECT_VEC_NEAR(previous, Vec3(5, 1, 0));
    float chords = 0.0f;
    for (int i = 1; i <= kSteps; ++i) {
        const float d = static_cast<float>(i) * step;
        const Vec3 p = path.PointAtDistance(d, PathEndMode::Stop);
        const float chord = glm::distance(previous, p);
        EXPECT_NEAR(chord, step, 0.01f * step) << "step " << i;
        EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), 5.0f, 0.05f);
        // The mover faces along the way it goes.
        EXPECT_GT(glm::dot(path.DirectionAtDistance(d, PathEndMode::Stop), glm::normalize(p - previous)),
                  0.99f);
        chords += chord;
        previous = p;
    }
    EXPECT_NEAR(chords, length, 1e-3f * length);
    EXPECT_VEC_NEAR(previous, Vec3(5, 1, 0));  // a closed path ends where it starts
}

struct EndModeCase {
    PathEndMode mode;
    float distance;
    float x;      // expected point on the X axis path of length 10
    float faceX;  // expected facing: +1 along the path, -1 against it
};

TEST(SplinePath, EndModesAtAndPastTheEnds) {
    SplinePath path;
    path.SetControlPoints({{0, 0, 0}, {10, 0, 0}}, false);
    // The path is 10 long. Loop wraps: -2 gives 8, and 10 counts as the start again. Reverse
    // repeats every 20 and faces backwards in its second half: 13 gives 20 - 13 = 7, and -3 acts
    // as 17 and gives 3. Stop clamps to the ends. Back gives 10 minus the distance, clamped, so 3
    // gives 7, and it still faces along the path.
    const EndModeCase cases[] = {
        {PathEndMode::Loop, 3, 3, 1},      {PathEndMode::Loop, 13, 3, 1},
        {PathEndMode::Loop, -2, 8, 1},     {PathEndMode::Loop, 10, 0, 1},
        {PathEndMode::Reverse, 3, 3, 1},   {PathEndMode::Reverse, 10, 10, 1},
        {PathEndMode::Reverse, 13, 7, -1}, {PathEndMode::Reverse, 23, 3, 1},
        {PathEndMode::Reverse, -3, 3, -1}, {PathEndMode::Stop, -5, 0, 1},
        {PathEndMode::Stop, 10, 10, 1},    {PathEndMode::Stop, 15, 10, 1},
        {PathEndMode::Back, 0, 10, 1},     {PathEndMode::Back, 3, 7, 1},
        {PathEndMode::Back, 15, 0, 1},     {PathEndMode::Back, -1, 10, 1},
    };
    for (const EndModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.distance);
        // The path runs along X from 0, so the mapped distance is also the expected x.
        EXPECT_NEAR(path.MapDistance(c.distance, c.mode), c.x, 1e-3f);
        EXPECT_VEC_NEAR(path.PointAtDistance(c.distance, c.mode), Vec3(c.x, 0, 0));
        EXPECT_VEC_NEAR(path.RotationAtDistance(c.distance, c.mode) * kForward, Vec3(c.faceX, 0, 0));
    }
}

TEST(SplinePath, ClosestDistanceToAPoint) {
    SplinePath circle;
    circle.SetControlPoints(CirclePoints(), true);
    for (float d : {0.5f, 7.0f, 15.0f, 30.0f}) {
        // Off the curve along its outward normal, and above it.
        const Vec3 onPath = circle.PointAtDistance(d, PathEndMode::Stop);
        Vec3 normal =
            glm::normalize(glm::cross(circle.DirectionAtDistance(d, PathEndMode::Stop), Vec3(0, 1, 0)));
        // The cross product may point inwards, depending on which way the circle runs. The centre
        // lies on the Y axis, so a positive dot product with the point means outwards. Inwards, 2
        // units off the curve would be a different test.
        if (glm::dot(normal, onPath) < 0.0f) normal = -normal;
        EXPECT_NEAR(circle.ClosestDistanceToPoint(onPath + 2.0f * normal + Vec3(0, 3, 0)), d, 0.01f) << d;
    }
    // The shared start and end of a closed path answer the start.
    EXPECT_NEAR(circle.ClosestDistanceToPoint({9, 1, 0}), 0.0f, 1e-3f);

    SplinePath line;
    line.SetControlPoints({{0, 0, 0}, {10, 0, 0}}, false);
    // Points beyond either end give that end, 0 or 10. A point beside the line gives the foot of
    // its perpendicular, x = 4.
    EXPECT_NEAR(line.ClosestDistanceToPoint({-5, 2, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(line.ClosestDistanceToPoint({4, 0, -7}), 4.0f, 1e-3f);
    EXPECT_NEAR(line.ClosestDistanceToPoint({20, 3, 0}), 10.0f, 1e-3f);
}

TEST(SplinePath, EditsNotifyOnceEachAndChangeTheCurve) {
    SplinePath path;
    int edits = 0;
    Subscription sub = path.OnEdited.Subscribe([&] { ++edits; });
    // One call that sets several points counts as one edit.
    path.SetControlPoints({{0, 0, 0}, {4, 0, 0}}, false);
    EXPECT_EQ(edits, 1);
    EXPECT_NEAR(path.Length(), 4.0f, 1e-3f);

    path.AddControlPoint({4, 0, 3});
    path.SetClosed(true);
    EXPECT_EQ(edits, 3);
    EXPECT_NEAR(path.Length(), 12.0f, 0.8f);  // a rounded 3-4-5 triangle

    // There is no point 7, so the call returns false, changes nothing and raises no event.
    EXPECT_FALSE(path.SetControlPoint(7, {1, 1, 1}));
    EXPECT_EQ(edits, 3);
    EXPECT_TRUE(path.SetControlPoint(2, {4, 0, 0}));  // now the same point as its predecessor
    EXPECT_EQ(edits, 4);
    path.SetClosed(false);
    // The doubled last point adds no length, and opening the path drops the way back to the start.
    EXPECT_NEAR(path.Length(), 4.0f, 1e-3f);
}

TEST(SplinePath, LocalPointsFollowTheirSpaceNode) {
    Scene scene;
    Node* holder = scene.CreateNode("Road");
    holder->SetLocalPosition({100, 0, 0});
    holder->SetLocalEulerAngles({0, 90, 0});  // local +X becomes world -Z
    holder->SetLocalScale(Vec3(2.0f));
    SplinePath path("Move_Destination_Storage", holder);
    path.SetControlPoints({{0, 0, 0}, {5, 0, 0}}, false);
    int edits = 0;
    Subscription sub = path.OnEdited.Subscribe([&] { ++edits; });

    // Lengths are in world units: 5 local units times the holder's scale of 2.
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    EXPECT_VEC_NEAR(path.PointAtDistance(4.0f, PathEndMode::Stop), Vec3(100, 0, -4));
    EXPECT_VEC_NEAR(path.RotationAtDistance(4.0f, PathEndMode::Stop) * kForward, Vec3(0, 0, -1));

    // Moving the holder moves the curve; it is not an edit of the path.
    holder->SetLocalPosition({0, 0, 0});
    // The result follows the holder although no edit was raised, so a world curve kept from an
    // earlier call would be out of date here. The distance still means 4 world units.
    EXPECT_VEC_NEAR(path.PointAtDistance(4.0f, PathEndMode::Stop), Vec3(0, 0, -4));
    EXPECT_NEAR(path.ClosestDistanceToPoint({0, 0, -6}), 6.0f, 1e-3f);
    EXPECT_EQ(edits, 0);
}

TEST(SplinePath, DegeneratePathsStandStill) {
    SplinePath empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_VEC_NEAR(empty.PointAtDistance(3.0f, PathEndMode::Loop), Vec3(0));
    EXPECT_EQ(empty.ClosestDistanceToPoint({1, 2, 3}), 0.0f);

    SplinePath single;
    // Two equal points on a closed path still give a length of 0. Loop and Reverse would divide by
    // that length when wrapping, so they need their own answer: the point itself and an unturned
    // rotation.
    single.SetControlPoints({{2, 0, 1}, {2, 0, 1}}, true);
    EXPECT_EQ(single.Length(), 0.0f);
    for (PathEndMode mode : {PathEndMode::Loop, PathEndMode::Reverse, PathEndMode::Stop, PathEndMode::Back}) {
        EXPECT_VEC_NEAR(single.PointAtDistance(5.0f, mode), Vec3(2, 0, 1));
        EXPECT_VEC_NEAR(single.RotationAtDistance(5.0f, mode) * kForward, kForward);
    }

    // Repeated points in the middle of a path are skipped, not turned into a standstill or NaN.
    SplinePath repeated;
    repeated.SetControlPoints({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}}, false);
    EXPECT_NEAR(repeated.Length(), 4.0f, 1e-3f);
    EXPECT_VEC_NEAR(repeated.PointAtDistance(2.0f, PathEndMode::Stop), Vec3(2, 0, 0));
    // The end lies on a doubled point, where the difference between neighbours is zero and cannot
    // be normalized. The direction has to come from the last stretch that has a length.
    EXPECT_VEC_NEAR(repeated.RotationAtDistance(4.0f, PathEndMode::Stop) * kForward, Vec3(1, 0, 0));
}

}  // namespace
}  // namespace lw
