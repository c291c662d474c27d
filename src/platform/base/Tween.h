#pragma once
#include <functional>

#include "platform/base/Ease.h"
#include "platform/base/Types.h"

namespace lw {

class TweenService;

// A handle to one tween (or sequence) of the TweenService. Cheap to copy; every call on a handle
// whose tween has completed or been killed, or on a default-made handle, does nothing (and the
// queries answer false / 0). A handle must not outlive its service.
//
// The setters configure the tween and return the handle for chaining. They are meant to be used
// right after the tween is made, before its first update; changing loops, delay or duration of a
// running tween, or of a tween already added to a sequence, gives unspecified timing.
//
// Callback order within one update: OnStart (once, when the delay has passed and the start values
// are taken), OnUpdate (after every value change), OnStepComplete (each finished loop),
// OnComplete (once, at the natural end or on Complete()), OnKill (once, whenever the tween goes
// away: after OnComplete, or on Kill). Every callback may kill or make tweens, this one included.
class Tween {
public:
    Tween() = default;
    Tween(TweenService* owner, TweenId tweenId) : service(owner), id(tweenId) {}

    TweenId Id() const { return id; }

    // Default ease of a tween: OutQuad; of a sequence: Linear (applied to the sequence's own time).
    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; the start values are taken when the delay has passed.
    Tween& SetDelay(float seconds);
    // loops: -1 plays without end; 0 and 1 play once; n plays n times. Incremental on a sequence
    // behaves as Restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset added to the start value (for rotations: applied after it).
    Tween& SetRelative(bool relative = true);
    // Driven by unscaled frame time (keeps playing while the game's time scale is 0).
    Tween& SetUnscaled(bool unscaled = true);
    // The duration given at creation is a speed in units per second (degrees per second for
    // rotations); the real duration is worked out from the distance at start. Ignored inside sequences.
    Tween& SetSpeedBased(bool speedBased = true);
    // The target that Kill/Pause/Resume/IsTweening of the service match.
    Tween& SetTarget(const void* target);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Removes the tween; with complete = true it first jumps to its end value and runs OnComplete
    // (an endless tween jumps to the end of its current loop).
    void Kill(bool complete = false);
    // Same as Kill(true).
    void Complete();
    void Pause();
    void Play();

    // True until the tween completes or is killed (paused tweens are active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Duration of one loop in seconds (for a sequence: of its timeline), 0 when not active.
    float Duration() const;

protected:
    TweenService* service = nullptr;
    TweenId id = 0;
};

}  // namespace lw
