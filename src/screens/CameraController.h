#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Behaviour.h"
#include "core/MainTutorialStep.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "screens/Types.h"

namespace lw {

class Camera;
class Clock;
class GameDatabase;
class Node;
class PanZoom;
class PinchZoom;
class Scheduler;

// The world camera: one-finger pan, two-finger pinch zoom, focusing on a point, following an
// object, and zooming in while a screen is open. It moves the rig node (`cameraVerticalTransform`)
// in its parent's horizontal plane (local x: the side axis, local z: the depth axis; local y never
// changes) within bounds that shrink by half the visible area on each side, and sets the camera's
// field of view (the zoom). Pairs are (lower, upper) for ranges, (side, depth) for points.
//
// The rig's local position is the point the camera centres on: its parent carries the offset from
// that point to where the camera stands, so Focus(p) centres the view on p.
//
// Every frame (Update): follow, bounds, the 5-per-second smoothing of the target and the zoom, the
// start-up glide of the first `desiredDuration` seconds, and the pan speed from the zoom. Pan and
// pinch handlers are subscribed to the two input components on the first frame. `isTouch` tells
// world tap targets that the finger is panning or pinching. Owned by the scene; the camera, rig,
// inputs and database are not owned.
class CameraController : public Behaviour {
public:
    static constexpr float kStartZoom = 18.11698f;
    static constexpr float kFocusZoom = 20.0f;
    static constexpr float kTutorialCloseZoom = 25.0f;
    static constexpr float kMinPanSpeed = 114.0f;
    static constexpr float kSmoothing = 5.0f;           // per second
    static constexpr float kTouchReleaseDelay = 0.05f;  // after a pinch ends
    static inline const Vec2 kStartTarget{-80.3f, -0.6f};

    // Where the start-up glide heads (x along the side axis, y along the depth axis), a scene value;
    // kStartTarget by default.
    Vec2 startTarget = kStartTarget;
    // The field of view the camera starts at in a 9:16 portrait window, a scene value; kStartZoom by
    // default. It fits the works' width; other shapes keep that width in view (StartZoomFor).
    float startZoom = kStartZoom;
    // The field of view that shows the works' depth, a scene value: windows wide enough for the
    // works' width at it start there. 0: none (only the width is kept).
    float startZoomWide = 0.0f;
    static constexpr float kReferenceAspect = 9.0f / 16.0f;

    CameraController(Clock& clock, Scheduler& scheduler, Camera& camera, Node& rig, PanZoom& panZoom,
                     PinchZoom& pinchZoom);
    ~CameraController() override;
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    // --- scene settings ---
    Vec2 cameraVerticalRangeOriginal{-50.0f, 50.0f};
    Vec2 cameraHorizontalRangeOriginal{-50.0f, 50.0f};
    Vec3 cameraRotation{0.0f, 0.0f, 0.0f};  // degrees; turns screen drags into rig movement
    Vec2 zoomMaxMinLimit{15.0f, 30.0f};
    float speed = 1.0f;  // the scene's pan speed until the first frame, then the speed in use
    float desiredDuration = 3.0f;
    // The tutorial's step ("tutorialIndex") is read from here; absent: step 0.
    GameDatabase* gameDatabase = nullptr;
    // Fingers touching the screen (the input router's count); absent: none.
    std::function<int()> touchCount;

    // --- references ---
    PanZoom* panZoom;
    PinchZoom* pinchZoom;
    Node* cameraVerticalTransform;
    Camera* camera;

    // --- state ---
    Vec2 cameraVerticalRange{0.0f, 0.0f};
    Vec2 cameraHorizontalRange{0.0f, 0.0f};
    float maxSpeed = 0.0f;
    Vec2 tempRange{0.0f, 0.0f};
    Vec2 initRange{0.0f, 0.0f};
    Vec2 range{0.0f, 0.0f};
    Vec2 lerp{0.0f, 0.0f};
    Node* continueFocusTarget = nullptr;
    bool isTouch = false;
    bool isBegan = false;
    bool isZoomRunning = false;
    float zoomValue = 0.0f;
    float zoomLerp = 0.0f;  // starts from the camera's field of view
    float previousDistance = 0.0f;
    float userZoomValue = 0.0f;
    float elapsedTime = 0.0f;

    // Centres on a world point at once (clamped to the bounds); the zoom is unchanged.
    void Focus(Vec3 point);
    // Follows `target` (null: stops following) and sets the follow zoom: 18.11698 while the
    // tutorial is at step 3, else 20. A followed node that is destroyed is dropped.
    void ContinueFocus(Node* target);
    Node* GetTarget() const { return continueFocusTarget; }
    // A screen opens on a point: target (p.x, p.z), unclamped (the frame clamps the rig), zoom 20.
    void OnOpenUI(Vec3 point);
    // The screen closed: zoom 25 while the tutorial is at step 7, else the player's last pinch
    // zoom, or the start view's zoom before the first pinch. The target stays.
    void OnCloseUI();

    // The start view's field of view in a window of `aspect` (width / height): the works' width
    // as startZoom shows it at 9:16, or their depth as startZoomWide shows it, whichever needs the
    // wider view; within the zoom limits. Until the player pinches, the camera keeps to it as the
    // window changes shape.
    float StartZoomFor(float aspect) const;

    void OnTouchDown(const PanZoomData& data);
    void OnTouch(const PanZoomData& data);
    void OnTouchUp(const PanZoomData& data);
    void OnZoomStart(const PinchZoomData& data);
    void OnZoom(const PinchZoomData& data);
    void OnZoomEnd(const PinchZoomData& data);

    void Start() override;
    void Update() override;

    // Recomputes the bounds in use from the visible area (twice the camera's orthographic size
    // high, that times the aspect wide).
    void UpdateBounds();

private:
    int TouchCount() const { return touchCount ? touchCount() : 0; }
    bool TutorialAt(MainTutorialStep step) const;
    bool PanBlocked() const { return TouchCount() >= 2 || isZoomRunning; }
    float ScreenHeight() const;
    Vec2 ClampToBounds(Vec2 v) const;
    void ReleaseTouchWhenLifted();
    void StopReleasePoll();

    Clock& clock_;
    Scheduler& scheduler_;
    std::vector<Subscription> subscriptions_;
    Subscription followGuard_;
    std::uint64_t releasePoll_ = 0;
    // The start view's zoom last set, and the aspect it was set for (0: not yet).
    float startZoomInUse_ = 0.0f;
    float startAspect_ = 0.0f;
};

}  // namespace lw
