#pragma once
// The loading bar's per-frame fill and the delayed scene load shared by both loaders.
#include <algorithm>
#include <memory>

#include "core/SceneLoader.h"
#include "platform/base/Routine.h"

namespace lw {

namespace loading_bar {

inline constexpr int kGameScene = 1;

// One frame of the bar: grows slowly before the load, follows the progress during it.
inline float StepFill(float fill, const SceneLoadOperation* op, float unscaledDt) {
    if (!op) return std::min(fill + unscaledDt * 0.001f, 0.4f);
    return std::clamp(std::max(op->progress, fill), 0.0f, 0.8f);
}

// Waits `frames` frames and then `seconds`, then starts loading the game scene into `*out`.
Routine LoadAfterFrames(ISceneLoader* loader, std::shared_ptr<const SceneLoadOperation>* out, int frames,
                        float seconds);

}  // namespace loading_bar

}  // namespace lw
