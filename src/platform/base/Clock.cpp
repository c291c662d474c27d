/*
 * Turns real frame time into scaled time: a 0.02 s frame at scale 0.5 adds 0.01 s to `time`.
 */
#include "platform/base/Clock.h"

#include <algorithm>

namespace lw {

void Clock::Advance(float unscaledDt) {
    unscaledDeltaTime = std::max(unscaledDt, 0.0f);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

void Clock::SetTimeScale(float scale) { timeScale = std::max(scale, 0.0f); }

}  // namespace lw
