#pragma once
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/RoutineRunner.h"
#include "platform/base/Scheduler.h"
#include "platform/base/TweenService.h"

namespace lw {

// The engine's per-frame services, one instance per game, owned by whoever runs the frame loop
// (the app or a headless test). Tick(unscaledDt) runs one frame in this order:
//   1. clock.Advance(unscaledDt)                       — frame time is known from here on
//   2. scheduler.Update(clock.DeltaTime())             — delayed and repeating calls
//   3. routines.Update()                               — routines whose waits are over
//   4. tweens.Update(DeltaTime, UnscaledDeltaTime)     — tweens, sequences, tween delayed calls
// Game objects' own per-frame updates are run by the caller around Tick.
struct Runtime {
    Clock clock;
    Scheduler scheduler;
    TweenService tweens;
    RoutineRunner routines{clock};
    Random random;

    void Tick(float unscaledDt);
};

}  // namespace lw
