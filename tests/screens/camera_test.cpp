#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/BehaviourSet.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/DataManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "screens/CameraController.h"
#include "screens/PanZoom.h"
#include "screens/PinchZoom.h"
#include "screens/WorldTapInput.h"

namespace lw {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A camera over a 60 x 80 ground, wired as the scene builder wires it: the rig under a pivot that
// holds the look-ahead offset, the camera looking down 55 degrees along -Z, the world inputs on a
// real input router with an empty UI.
struct CameraRig {
    MemoryPreferenceStore store;
    DataManager data{store};
    Runtime rt;
    GameManager manager{rt, data};
    GameDatabase database{manager};
    Scene world;
    UIRoot ui;
    InputRouter input{ui};
    Camera camera;
    Node* pivot = nullptr;
    Node* rig = nullptr;
    PanZoom pan;
    PinchZoom pinch;
    std::unique_ptr<CameraController> ctl;
    std::unique_ptr<WorldTapInput> taps;
    BehaviourSet behaviours;

    explicit CameraRig(Vec3 rigStart = {0.0f, 30.0f, 0.0f}, Vec2 sideRange = {-30.0f, 30.0f}) {
        ui.Layout();
        pivot = world.CreateNode("Pivot");
        pivot->SetLocalPosition({0.0f, 0.0f, 30.0f / std::tan(glm::radians(55.0f))});
        rig = world.CreateNode("Rig", pivot);
        rig->SetLocalPosition(rigStart);
        rig->SetLocalEulerAngles({-55.0f, 0.0f, 0.0f});
        camera.AttachTo(rig);
        camera.orthographicSize = 6.0f;  // visible 12 high, 6.75 wide
        ctl = std::make_unique<CameraController>(rt.clock, rt.scheduler, camera, *rig, pan, pinch);
        ctl->cameraHorizontalRangeOriginal = sideRange;
        ctl->cameraVerticalRangeOriginal = {-40.0f, 40.0f};
        ctl->cameraRotation = {180.0f, 0.0f, 0.0f};
        ctl->zoomMaxMinLimit = {12.0f, 30.0f};
        ctl->speed = 150.0f;
        ctl->gameDatabase = &database;
        ctl->touchCount = [this] { return input.ActivePointerCount(); };
        taps = std::make_unique<WorldTapInput>(world, camera, pan);
        input.AddWorldInput(taps.get());
        input.AddWorldInput(&pinch);
        behaviours.Add(ctl.get());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Tick(kDt);
            behaviours.Tick();
            world.EndFrame();
        }
    }
    // Past the start-up glide, with the view centred on the origin.
    void Settle() {
        Frames(181);
        ctl->Focus({0.0f, 0.0f, 0.0f});
        Frames(240);
    }
    Vec2 RigXZ() const { return {rig->LocalPosition().x, rig->LocalPosition().z}; }
    Vec2 ScreenOf(Vec3 p) const {
        Vec3 s = camera.WorldToScreenPoint(p);
        return {s.x, s.y};
    }
};

TEST(CameraController, GlidesFromTheScenePositionForThreeSecondsThenSmoothsAlone) {
    CameraRig c({10.0f, 30.0f, 5.0f});
    c.Frames(90);
    // Bounds: side ±(30 - 6.75 / 2), depth ±(40 - 6); the start target (-80.3, -0.6) is clamped.
    EXPECT_LT(c.RigXZ().x, 10.0f);
    EXPECT_GT(c.RigXZ().x, -26.625f);
    c.Frames(91);
    EXPECT_NEAR(c.RigXZ().x, -26.625f, 1e-3f);
    EXPECT_NEAR(c.RigXZ().y, -0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(c.rig->LocalPosition().y, 30.0f);

    // From now on the rig sits on the clamped smoothed target: one frame covers 5/60 of the way.
    c.ctl->Focus({0.0f, 0.0f, 0.0f});
    c.Frames(300);
    c.ctl->Focus({5.0f, 0.0f, 10.0f});
    const Vec2 before = c.ctl->lerp;
    c.Frames(1);
    EXPECT_NEAR(c.RigXZ().x, before.x + (5.0f - before.x) / 12.0f, 1e-3f);
    EXPECT_NEAR(c.RigXZ().y, before.y + (10.0f - before.y) / 12.0f, 1e-3f);
}

TEST(CameraController, AWorldNarrowerThanTheViewKeepsTheRigAtXZero) {
    CameraRig c({4.0f, 30.0f, 0.0f}, {-3.0f, 3.0f});
    c.Frames(181);
    c.ctl->Focus({20.0f, 0.0f, 3.0f});
    c.Frames(120);
    EXPECT_FLOAT_EQ(c.RigXZ().x, 0.0f);
    EXPECT_NEAR(c.RigXZ().y, 3.0f, 1e-2f);
}

TEST(CameraController, TheGroundFollowsTheFinger) {
    CameraRig c;
    c.Settle();
    const Vec3 mark{0.0f, 0.0f, 0.0f};
    const Vec2 before = c.ScreenOf(mark);
    c.input.PointerDown(0, {360.0f, 640.0f});
    for (int i = 1; i <= 10; ++i) {
        c.input.PointerMove(0,
                            {360.0f + 15.0f * static_cast<float>(i), 640.0f - 15.0f * static_cast<float>(i)});
        c.Frames(1);
    }
    c.input.PointerUp(0, {510.0f, 490.0f});
    c.Frames(240);
    const Vec2 after = c.ScreenOf(mark);
    EXPECT_GT(after.x, before.x + 20.0f);  // finger went right
    EXPECT_LT(after.y, before.y - 20.0f);  // and up the screen
    EXPECT_FALSE(c.ctl->isTouch);
    EXPECT_FALSE(c.ctl->isBegan);
}

TEST(CameraController, PanningPastAnEdgeStopsAtTheBoundAndStaysThere) {
    CameraRig c;
    c.Settle();
    c.ctl->Focus({-25.0f, 0.0f, 0.0f});
    c.Frames(10);
    // Finger to the right: the view moves left, past the side bound -26.625.
    c.input.PointerDown(0, {50.0f, 640.0f});
    for (int i = 1; i <= 20; ++i) {
        c.input.PointerMove(0, {50.0f + 32.0f * static_cast<float>(i), 640.0f});
        c.Frames(1);
        EXPECT_GE(c.ctl->range.x, -26.625f);
    }
    EXPECT_FLOAT_EQ(c.ctl->range.x, -26.625f);
    EXPECT_TRUE(c.ctl->isTouch);
    c.input.PointerUp(0, {690.0f, 640.0f});
    EXPECT_FLOAT_EQ(c.ctl->range.x, -26.625f);
    c.Frames(240);
    EXPECT_NEAR(c.RigXZ().x, -26.625f, 1e-3f);
}

TEST(CameraController, PinchClampsToTheLimitAndClosingAScreenReturnsToThePlayersZoom) {
    CameraRig c;
    c.Settle();
    // Spreading the fingers zooms in (lowers the field of view), far beyond the lower limit.
    c.input.PointerDown(0, {340.0f, 640.0f});
    c.input.PointerDown(1, {380.0f, 640.0f});
    EXPECT_TRUE(c.ctl->isZoomRunning);
    EXPECT_TRUE(c.ctl->isTouch);
    EXPECT_FALSE(c.pan.IsEnabled());
    for (int i = 1; i <= 10; ++i) {
        c.input.PointerMove(0, {340.0f - 30.0f * static_cast<float>(i), 640.0f});
        c.input.PointerMove(1, {380.0f + 30.0f * static_cast<float>(i), 640.0f});
        c.Frames(1);
    }
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, 12.0f);
    c.input.PointerUp(1, {680.0f, 640.0f});
    c.input.PointerUp(0, {40.0f, 640.0f});
    EXPECT_FLOAT_EQ(c.ctl->userZoomValue, 12.0f);
    EXPECT_TRUE(c.pan.IsEnabled());
    c.Frames(240);
    EXPECT_NEAR(c.camera.fieldOfView, 12.0f, 1e-3f);
    EXPECT_FALSE(c.ctl->isTouch);

    c.ctl->OnOpenUI({3.0f, 0.0f, 4.0f});
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, 20.0f);
    EXPECT_EQ(c.ctl->range, Vec2(3.0f, 4.0f));
    c.ctl->OnCloseUI();
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, 12.0f);
    EXPECT_EQ(c.ctl->range, Vec2(3.0f, 4.0f));
}

// Before any pinch a closed screen gives back the start view's zoom (in this 9:16 window, the
// start zoom itself), not the far upper limit.
TEST(CameraController, ClosingAScreenBeforeAnyPinch) {
    const struct {
        int tutorialIndex;
        float zoom;
    } cases[] = {{0, CameraController::kStartZoom}, {7, 25.0f}, {8, CameraController::kStartZoom}};
    for (const auto& k : cases) {
        CameraRig c;
        c.Frames(1);
        c.database.tutorialProgress.tutorialIndex = k.tutorialIndex;
        c.ctl->OnOpenUI({0.0f, 0.0f, 0.0f});
        c.ctl->OnCloseUI();
        EXPECT_FLOAT_EQ(c.ctl->zoomValue, k.zoom) << "tutorial step " << k.tutorialIndex;
    }
}

// The start view keeps the works' width of a 9:16 window in taller and squarer windows, and their
// depth in wide ones; it stays within the zoom limits.
TEST(CameraController, StartZoomFitsTheWindowsShape) {
    CameraRig c;
    c.ctl->startZoom = 20.0f;
    c.ctl->startZoomWide = 14.0f;
    const float widthTan = std::tan(glm::radians(10.0f)) * 9.0f / 16.0f;
    const struct {
        Vec2 window;
        float zoom;
    } cases[] = {
        {{720.0f, 1280.0f}, 20.0f},
        {{768.0f, 1024.0f}, 2.0f * glm::degrees(std::atan(widthTan / 0.75f))},
        {{1280.0f, 720.0f}, 14.0f},
        {{1080.0f, 2520.0f}, 2.0f * glm::degrees(std::atan(widthTan * 21.0f / 9.0f))},
        {{600.0f, 2400.0f}, 30.0f},  // past the upper limit
    };
    for (const auto& k : cases)
        EXPECT_NEAR(c.ctl->StartZoomFor(k.window.x / k.window.y), k.zoom, 1e-3f)
            << k.window.x << "x" << k.window.y;
}

// A window that changes shape before the player has pinched takes the start view of its new shape,
// also when a screen closes; once the player has pinched, the player's zoom stays.
TEST(CameraController, TheStartViewFollowsTheWindowsShapeUntilThePlayerPinches) {
    CameraRig c;
    c.ctl->startZoom = 22.0f;
    c.ctl->startZoomWide = 14.0f;
    c.Frames(1);
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, 22.0f);
    c.camera.viewportSize = {1280.0f, 720.0f};
    c.Frames(240);
    EXPECT_NEAR(c.camera.fieldOfView, 14.0f, 1e-3f);
    c.ctl->OnOpenUI({0.0f, 0.0f, 0.0f});
    c.camera.viewportSize = {768.0f, 1024.0f};
    c.Frames(2);
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, CameraController::kFocusZoom) << "the open screen's zoom";
    c.ctl->OnCloseUI();
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, c.ctl->StartZoomFor(0.75f));

    c.ctl->userZoomValue = 25.0f;  // as a pinch leaves it
    c.ctl->zoomValue = 25.0f;
    c.camera.viewportSize = {720.0f, 1280.0f};
    c.Frames(2);
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, 25.0f);
}

TEST(CameraController, PanSpeedFollowsTheZoomButNeverFallsBelow114) {
    const struct {
        float zoom;
        float speed;
    } cases[] = {{12.0f, 114.0f}, {20.0f, 114.0f}, {25.0f, 125.0f}, {30.0f, 150.0f}, {50.0f, 150.0f}};
    for (const auto& k : cases) {
        CameraRig c;
        c.Frames(1);
        c.ctl->zoomValue = k.zoom;
        c.Frames(1);
        EXPECT_FLOAT_EQ(c.ctl->speed, k.speed) << "zoom " << k.zoom;
    }
}

TEST(CameraController, FollowsAMovingObjectUntilItIsDestroyed) {
    CameraRig c;
    c.Settle();
    Node* worker = c.world.CreateNode("Worker");
    worker->SetPosition({2.0f, 0.0f, 3.0f});
    c.ctl->ContinueFocus(worker);
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, 20.0f);
    EXPECT_EQ(c.ctl->GetTarget(), worker);
    c.Frames(1);
    worker->SetPosition({8.0f, 0.0f, -5.0f});
    c.Frames(240);
    EXPECT_NEAR(c.RigXZ().x, 8.0f, 1e-2f);
    EXPECT_NEAR(c.RigXZ().y, -5.0f, 1e-2f);

    c.world.Destroy(worker);
    c.Frames(2);
    EXPECT_EQ(c.ctl->GetTarget(), nullptr);

    c.database.tutorialProgress.tutorialIndex = 3;
    c.ctl->ContinueFocus(nullptr);
    EXPECT_FLOAT_EQ(c.ctl->zoomValue, CameraController::kStartZoom);
}

TEST(CameraController, APinchFreezesAPanAndAFingerLeftAfterItPansAgain) {
    CameraRig c;
    c.Settle();
    c.input.PointerDown(0, {360.0f, 640.0f});
    c.input.PointerMove(0, {420.0f, 640.0f});
    c.Frames(1);
    ASSERT_TRUE(c.ctl->isBegan);
    c.input.PointerDown(1, {360.0f, 900.0f});
    const Vec2 frozen = c.ctl->range;
    c.input.PointerMove(0, {600.0f, 640.0f});
    c.Frames(1);
    EXPECT_EQ(c.ctl->range, frozen);
    c.input.PointerUp(1, {360.0f, 900.0f});
    EXPECT_FALSE(c.ctl->isZoomRunning);

    // The finger still down pans again from where it is.
    c.input.PointerMove(0, {610.0f, 640.0f});
    c.input.PointerMove(0, {400.0f, 640.0f});
    c.Frames(1);
    EXPECT_GT(c.ctl->range.x, frozen.x);  // finger went left: the view moves right
    c.input.PointerUp(0, {400.0f, 640.0f});
    EXPECT_FALSE(c.ctl->isTouch);
}

TEST(CameraController, LiftingTheLastFingerAfterAPinchWithoutPanningReleasesTheTouch) {
    CameraRig c;
    c.Settle();
    c.input.PointerDown(0, {300.0f, 640.0f});
    c.input.PointerDown(1, {420.0f, 640.0f});
    c.input.PointerMove(1, {460.0f, 640.0f});
    c.Frames(1);
    c.input.PointerUp(1, {460.0f, 640.0f});
    c.Frames(10);  // past the 0.05 s check with a finger still down
    EXPECT_TRUE(c.ctl->isTouch);
    c.input.PointerUp(0, {300.0f, 640.0f});
    c.Frames(2);
    EXPECT_FALSE(c.ctl->isTouch);
    EXPECT_FALSE(c.ctl->isBegan);
}

TEST(CameraController, AWheelNotchZoomsInAndReleasesTheTouchShortlyAfter) {
    CameraRig c;
    c.Settle();
    const float zoom = c.ctl->zoomValue;
    c.input.Scroll({360.0f, 640.0f}, {0.0f, 1.0f});
    EXPECT_LT(c.ctl->zoomValue, zoom);
    EXPECT_TRUE(c.ctl->isTouch);
    c.Frames(4);
    EXPECT_FALSE(c.ctl->isTouch);
    EXPECT_FLOAT_EQ(c.ctl->userZoomValue, c.ctl->zoomValue);
}

}  // namespace
}  // namespace lw
