/*
 * Turns drags, pinches and focus requests into a target ground point and a target zoom, and eases
 * the camera towards both every frame. Input handlers write only the targets (range and
 * zoomValue); Update alone moves the rig and sets the field of view, by way of the smoothed copies
 * lerp and zoomLerp. Start has to run before the first Update, since it records the top pan speed
 * and the aspect the start zoom was fitted to. A pinch switches panning off until it ends.
 */
#include "screens/CameraController.h"

#include <algorithm>
#include <cmath>

#include "core/GameDatabase.h"
#include "platform/base/Clock.h"
#include "platform/base/Scheduler.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "screens/PanZoom.h"
#include "screens/PinchZoom.h"

namespace lw {

namespace {

// Lower bound first, then upper: a range whose bounds cross ends at the upper one.
float ClampRange(float v, Vec2 bounds) {
    if (v < bounds.x) v = bounds.x;
    if (v > bounds.y) v = bounds.y;
    return v;
}

}  // namespace

CameraController::CameraController(Clock& clock, Scheduler& scheduler, Camera& cam, Node& rig, PanZoom& pan,
                                   PinchZoom& pinch)
    : panZoom(&pan),
      pinchZoom(&pinch),
      cameraVerticalTransform(&rig),
      camera(&cam),
      clock_(clock),
      scheduler_(scheduler) {
    // A followed node can be destroyed at any time; clearing the pointer here keeps Update from
    // reading a dead node.
    if (Scene* scene = rig.GetScene()) {
        followGuard_ = scene->OnDestroyed.Subscribe([this](Node* node) {
            if (node == continueFocusTarget) continueFocusTarget = nullptr;
        });
    }
}

// The delayed touch release and its poll capture this, so neither may outlive the controller.
CameraController::~CameraController() { scheduler_.CancelOwner(this); }

bool CameraController::TutorialAt(MainTutorialStep step) const {
    // Without a database the tutorial counts as standing at its Welcome step.
    return gameDatabase ? gameDatabase->tutorialProgress.IsAt(step) : step == MainTutorialStep::Welcome;
}

float CameraController::ScreenHeight() const {
    // The fallback of 1 keeps the drag and pinch formulas from dividing by zero before the
    // viewport has a size.
    return camera->viewportSize.y > 0.0f ? camera->viewportSize.y : 1.0f;
}

Vec2 CameraController::ClampToBounds(Vec2 v) const {
    return {ClampRange(v.x, cameraHorizontalRange), ClampRange(v.y, cameraVerticalRange)};
}

void CameraController::Start() {
    // Taken before the first Update, which overwrites speed with a value scaled by the zoom.
    maxSpeed = speed;
    subscriptions_.push_back(
        panZoom->onDragStart.Subscribe([this](const PanZoomData& d) { OnTouchDown(d); }));
    subscriptions_.push_back(panZoom->onDragMove.Subscribe([this](const PanZoomData& d) { OnTouch(d); }));
    subscriptions_.push_back(panZoom->onDragEnd.Subscribe([this](const PanZoomData& d) { OnTouchUp(d); }));
    subscriptions_.push_back(
        pinchZoom->onPinchStart.Subscribe([this](const PinchZoomData& d) { OnZoomStart(d); }));
    subscriptions_.push_back(pinchZoom->onPinch.Subscribe([this](const PinchZoomData& d) { OnZoom(d); }));
    subscriptions_.push_back(
        pinchZoom->onPinchEnd.Subscribe([this](const PinchZoomData& d) { OnZoomEnd(d); }));
    startAspect_ = camera->Aspect();
    zoomValue = startZoomInUse_ = StartZoomFor(startAspect_);
    zoomLerp = camera->fieldOfView;
    // Target and smoothed point start equal, so the view does not glide across the ground at
    // first; the zoom does ease in, from the camera's present field of view.
    range = lerp = startTarget;
    UpdateBounds();
}

void CameraController::UpdateBounds() {
    const float height = camera->orthographicSize * 2.0f;
    const float width = height * camera->Aspect();
    const Vec2 side = cameraHorizontalRangeOriginal;
    const Vec2 depth = cameraVerticalRangeOriginal;
    // The bounds shrink by half the view on each side: a range of -20 to 20 with a view 10 wide
    // leaves -15 to 15 for the centre. A range narrower than the view pins the centre at 0.
    if (side.y - side.x < width)
        cameraHorizontalRange = {0.0f, 0.0f};
    else
        cameraHorizontalRange = {side.x + width / 2.0f, side.y - width / 2.0f};
    cameraVerticalRange = {depth.x + height / 2.0f, depth.y - height / 2.0f};
}

// Keeps the horizontal extent of startZoom at kReferenceAspect by scaling the tangent of the half
// angle. With a startZoom of 60 and half the reference aspect, the tangent goes from 0.577 to
// 1.155 and the angle to about 98 degrees before the limits apply. A positive startZoomWide sets
// the smallest vertical angle, which matters on wide windows.
float CameraController::StartZoomFor(float aspect) const {
    const float halfTan = [&] {
        const float widthTan = std::tan(glm::radians(startZoom) / 2.0f) * kReferenceAspect;
        const float depthTan = startZoomWide > 0.0f ? std::tan(glm::radians(startZoomWide) / 2.0f) : 0.0f;
        return std::max(depthTan, aspect > 0.0f ? widthTan / aspect : widthTan / kReferenceAspect);
    }();
    return ClampRange(glm::degrees(2.0f * std::atan(halfTan)), zoomMaxMinLimit);
}

void CameraController::Update() {
    if (continueFocusTarget) Focus(continueFocusTarget->Position());
    // The window changed shape while the start view's zoom is in use: keep the works in view.
    if (const float aspect = camera->Aspect(); aspect != startAspect_) {
        const float fitted = StartZoomFor(aspect);
        // Refits only while the player has not pinched and nothing else has changed the zoom. The
        // exact comparison works because zoomValue was copied from the fitted value, which is
        // already inside the limits.
        if (userZoomValue == 0.0f && zoomValue == startZoomInUse_) zoomValue = fitted;
        startZoomInUse_ = fitted;
        startAspect_ = aspect;
    }
    UpdateBounds();

    const float dt = clock_.DeltaTime();
    // Capped at 1 so that a long frame lands on the target instead of overshooting it.
    const float k = Clamp01(kSmoothing * dt);
    lerp += (range - lerp) * k;

    elapsedTime += dt;
    // elapsedTime keeps growing here, so this blend softens only the first desiredDuration
    // seconds; after that t stays 1 and the rig sits on the clamped smoothed point.
    const float t = Clamp01(desiredDuration > 0.0f ? elapsedTime / desiredDuration : 1.0f);
    Vec3 p = cameraVerticalTransform->LocalPosition();
    p.x = Lerp(p.x, ClampRange(lerp.x, cameraHorizontalRange), t);
    p.z = Lerp(p.z, ClampRange(lerp.y, cameraVerticalRange), t);
    cameraVerticalTransform->SetLocalPosition(p);

    zoomValue = ClampRange(zoomValue, zoomMaxMinLimit);
    zoomLerp += (zoomValue - zoomLerp) * k;
    camera->fieldOfView = zoomLerp;

    // Panning slows as the view zooms in: at half the upper zoom limit it runs at half of
    // maxSpeed, though not below kMinPanSpeed.
    speed = zoomValue * maxSpeed / zoomMaxMinLimit.y;
    if (speed < kMinPanSpeed)
        speed = kMinPanSpeed;
    else if (speed > maxSpeed)
        speed = maxSpeed;
}

void CameraController::Focus(Vec3 point) {
    range = ClampToBounds({point.x, point.z});
    // Drops the offsets of a drag, so that its old anchor does not carry into the focused view.
    initRange = tempRange = {0.0f, 0.0f};
}

void CameraController::ContinueFocus(Node* target) {
    continueFocusTarget = target;
    // The zoom is set for a null target as well, so ending a follow changes it too.
    zoomValue = TutorialAt(MainTutorialStep::FocusFarm) ? kStartZoom : kFocusZoom;
}

void CameraController::OnOpenUI(Vec3 point) {
    // Stored unclamped; Update applies the bounds when it places the rig.
    range = {point.x, point.z};
    zoomValue = kFocusZoom;
}

void CameraController::OnCloseUI() {
    if (TutorialAt(MainTutorialStep::FarmStoreFills))
        zoomValue = kTutorialCloseZoom;
    else
        zoomValue = userZoomValue != 0.0f ? userZoomValue : StartZoomFor(camera->Aspect());
}

void CameraController::OnTouchDown(const PanZoomData&) {
    if (PanBlocked()) return;
    initRange = range;
    isBegan = true;
    tempRange = {0.0f, 0.0f};
}

void CameraController::OnTouch(const PanZoomData& data) {
    // Moves of a drag whose start was blocked are ignored, since they have no anchor in initRange.
    if (PanBlocked() || !isBegan) return;
    isTouch = true;
    // Window positions are y down; the drag is measured in engine screen coordinates, y up.
    const float h = ScreenHeight();
    const Quat turn = EulerToQuat(cameraRotation);
    const Vec3 current = turn * Vec3(data.currentPosition1.x, 0.0f, h - data.currentPosition1.y);
    const Vec3 initial = turn * Vec3(data.initialPosition1.x, 0.0f, h - data.initialPosition1.y);
    const Vec3 delta = current - initial;
    // The drag counts as a fraction of the screen height: at speed 50 and with no rotation, a drag
    // over the full height shifts the target by 50 / 5 = 10 units.
    tempRange = {speed * delta.x / (5.0f * h), speed * delta.z / (5.0f * h)};
    // Measured from the anchor rather than the last move, so errors do not add up; subtracting
    // makes the ground follow the finger.
    range = ClampToBounds(initRange - tempRange);
}

void CameraController::OnTouchUp(const PanZoomData&) {
    if (PanBlocked() || !isBegan) return;
    isBegan = false;
    range = initRange - tempRange;
    UpdateBounds();
    range = ClampToBounds(range);
    initRange = tempRange = {0.0f, 0.0f};
    isTouch = false;
}

void CameraController::OnZoomStart(const PinchZoomData& data) {
    // A poll left from the previous pinch would otherwise go on watching during this one.
    StopReleasePoll();
    isZoomRunning = isTouch = true;
    zoomValue = ClampRange(zoomValue, zoomMaxMinLimit);
    previousDistance = data.distance;
    panZoom->SetEnabled(false);
}

void CameraController::OnZoom(const PinchZoomData& data) {
    isZoomRunning = true;
    // With another number of fingers the distance is not comparable, so previousDistance is kept.
    if (data.touchCount != 2) return;
    const float d = data.distance;
    // Spreading the fingers by a tenth of the screen height lowers the field of view by 10
    // degrees.
    zoomValue = ClampRange(zoomValue + (previousDistance - d) / ScreenHeight() * 100.0f, zoomMaxMinLimit);
    previousDistance = d;
}

void CameraController::OnZoomEnd(const PinchZoomData&) {
    isZoomRunning = false;
    zoomValue = ClampRange(zoomValue, zoomMaxMinLimit);
    // Kept for OnCloseUI to return to; a nonzero value also stops the refit on a change of aspect.
    userZoomValue = zoomValue;
    panZoom->SetEnabled(true);
    StopReleasePoll();
    scheduler_.After(this, kTouchReleaseDelay, [this] { ReleaseTouchWhenLifted(); });
}

// After a pinch the touch flags are cleared once no finger touches the screen. A finger that is
// still down at the first check is waited for: lifting it without panning again must not leave
// `isTouch` set, or every later tap would be taken for a drag.
void CameraController::ReleaseTouchWhenLifted() {
    // A new pinch may have begun during the delay; its own end schedules the next release.
    if (isZoomRunning) return;
    if (TouchCount() == 0) {
        isTouch = isBegan = false;
        return;
    }
    releasePoll_ = scheduler_.Every(
        this, 0.0f,
        [this] {
            if (isZoomRunning) {
                StopReleasePoll();
            } else if (TouchCount() == 0) {
                isTouch = isBegan = false;
                StopReleasePoll();
            }
        },
        0.0f);
}

void CameraController::StopReleasePoll() {
    if (releasePoll_ != 0) scheduler_.Cancel(releasePoll_);
    releasePoll_ = 0;
}

}  // namespace lw
