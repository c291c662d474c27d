/*
 * Advances the clock first, so the services after it see this frame's times.
 */
#include "platform/base/Runtime.h"

namespace lw {

void Runtime::Tick(float unscaledDt) {
    clock.Advance(unscaledDt);
    scheduler.Update(clock.DeltaTime());
    routines.Update();
    tweens.Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

}  // namespace lw
