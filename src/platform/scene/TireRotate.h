#pragma once
#include "platform/base/Math.h"
#include "platform/base/Tween.h"

namespace lw {

class Node;
class TweenService;

// Spins one wheel of a vehicle while it drives. Made with the vehicle (owned by it, one per wheel
// node): it creates an endless, linear turn of the wheel by 360 degrees about the wheel's own
// local X axis every `tireRotateSpeed` seconds, paused at once; StartRotate resumes it and
// StopRotate pauses it where it is. The turn is applied on top of the wheel's local rotation as it
// was when this was made, so the wheel's local rotation belongs to this object while it lives.
//
// The tween is keyed by the wheel node (TweenService::Kill(wheel) and KillTweensOnDestroy end it);
// destroying this kills it too. The wheel node must outlive this or be deleted by the scene with
// KillTweensOnDestroy wired.
class TireRotate {
public:
    static constexpr float kDefaultTireRotateSpeed = 0.8f;

    TireRotate(TweenService& tweens, Node* wheel, float tireRotateSpeed = kDefaultTireRotateSpeed);
    ~TireRotate();
    TireRotate(const TireRotate&) = delete;
    TireRotate& operator=(const TireRotate&) = delete;

    void StartRotate();
    void StopRotate();
    // True between StartRotate and StopRotate (false once the tween has been killed).
    bool IsRotating() const { return spin.IsPlaying(); }

    Node* Wheel() const { return wheel; }
    // Seconds per full turn.
    float TireRotateSpeed() const { return tireRotateSpeed; }

private:
    Node* wheel = nullptr;
    float tireRotateSpeed = kDefaultTireRotateSpeed;
    Quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Tween spin;
};

}  // namespace lw
