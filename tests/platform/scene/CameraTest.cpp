/*
 * Checks a camera's mapping between pixels, rays and world points in both projection modes, and
 * its attachment to a scene node. Screen points carry the pixel in x and y and the depth in front
 * of the camera in z, which is what lets ScreenToWorldPoint reverse WorldToScreenPoint. Pixels
 * count from the top left corner, so their y runs against the camera's up direction.
 */
#include "platform/scene/Camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "VecNear.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

// A camera turned about two axes; both size settings are filled in, so either mode can use it.
Camera LookingDown(ProjectionMode mode) {
    Camera camera;
    camera.mode = mode;
    camera.fieldOfView = 40.0f;
    camera.orthographicSize = 6.0f;
    camera.viewportSize = {720, 1280};
    camera.SetPosition({3, 20, 15});
    camera.SetRotation(EulerToQuat({-50, 30, 0}));
    return camera;
}

class CameraModes : public ::testing::TestWithParam<ProjectionMode> {};

TEST_P(CameraModes, CentreRayRunsAlongForward) {
    const Camera camera = LookingDown(GetParam());
    const Ray ray = camera.ScreenPointToRay({360, 640});
    EXPECT_VEC_NEAR(ray.direction, camera.Forward());
    // In both modes the ray starts on the near plane, not at the camera position.
    EXPECT_VEC_NEAR(ray.origin, camera.Position() + camera.Forward() * camera.nearClip);
}

TEST_P(CameraModes, ScreenPointsRoundTripThroughTheWorld) {
    const Camera camera = LookingDown(GetParam());
    for (Vec2 pixel : {Vec2(0, 0), Vec2(720, 1280), Vec2(720, 0), Vec2(100, 900)}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        // 25 units along the ray, which off the centre is not the depth in perspective mode; the
        // depth comes back in screen.z.
        const Vec3 world = ray.PointAt(25.0f);
        const Vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
        EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
        EXPECT_VEC_NEAR(camera.ScreenToWorldPoint(screen), world);
    }
}

TEST_P(CameraModes, TopLeftPixelLiesUpAndLeft) {
    const Camera camera = LookingDown(GetParam());
    const Vec3 right = camera.Rotation() * Vec3(1, 0, 0);
    const Vec3 up = camera.Rotation() * Vec3(0, 1, 0);
    const Vec3 centre = camera.ScreenPointToRay({360, 640}).PointAt(10.0f);
    const Vec3 corner = camera.ScreenPointToRay({0, 0}).PointAt(10.0f);
    // Measured along the camera's own axes, since its tilt means world x and y do not match left
    // and up on the screen.
    EXPECT_LT(glm::dot(corner - centre, right), 0.0f);
    EXPECT_GT(glm::dot(corner - centre, up), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Both, CameraModes,
                         ::testing::Values(ProjectionMode::Perspective, ProjectionMode::Orthographic));

TEST(Camera, ViewEdgesMatchFieldOfViewAndOrthographicSize) {
    Camera camera;  // at the origin, looking down -Z
    camera.viewportSize = {800, 400};
    camera.fieldOfView = 90.0f;
    // Half the vertical field of view is 45 degrees: (0, d, -d) is on the top edge; the width is
    // twice the height, so (2d, 0, -d) is on the right edge.
    EXPECT_VEC_NEAR(camera.WorldToScreenPoint({0, 5, -5}), Vec3(400, 0, 5));
    EXPECT_VEC_NEAR(camera.WorldToScreenPoint({10, 0, -5}), Vec3(800, 200, 5));

    camera.mode = ProjectionMode::Orthographic;
    camera.orthographicSize = 3.0f;
    // Half the height is 3 and, at 800 by 400, half the width is 6: the point is the bottom left
    // corner, and its distance of 50 does not shift it.
    EXPECT_VEC_NEAR(camera.WorldToScreenPoint({-6, -3, -50}), Vec3(0, 400, 50));
    // A point behind the camera has a negative depth.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 5}).z, 0.0f);
}

TEST(Camera, AttachedCameraUsesItsNode) {
    Scene scene;
    Node* rig = scene.CreateNode("CameraParent");
    rig->SetLocalPosition({-80.3f, 0, -0.6f});
    Node* eye = scene.CreateNode("Main Camera", rig);
    eye->SetLocalPosition({0, 30, 20});
    eye->SetLocalEulerAngles({-60, 0, 0});
    Camera camera;
    camera.AttachTo(eye);
    EXPECT_VEC_NEAR(camera.Position(), Vec3(-80.3f, 30, 19.4f));
    rig->SetLocalPosition({0, 0, 0});
    // Moving the parent is enough; the camera needs no further call because its pose comes from
    // the node.
    EXPECT_VEC_NEAR(camera.Position(), Vec3(0, 30, 20));
    EXPECT_VEC_NEAR(camera.Forward(), eye->Forward());
    camera.SetPosition({1, 2, 3});
    EXPECT_VEC_NEAR(eye->Position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace lw
