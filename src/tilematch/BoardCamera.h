#pragma once
#include "platform/base/Math.h"

namespace lw {

// The orthographic camera that shows the board: its centre, half height (orthographic size) and
// aspect ratio (width / height). Maps world points to canvas units of the HUD (origin at the
// canvas centre, y up). Owned by the controller (gameplayCamera).
struct BoardCamera {
    Vec2 center{0.0f, 0.0f};
    float orthographicSize = 10.0f;
    float aspect = 720.0f / 1280.0f;

    // A world point -> HUD canvas units of a canvas `canvasSize` large, centred, y up.
    Vec2 WorldToCanvas(Vec3 world, Vec2 canvasSize) const {
        const float halfWidth = orthographicSize * aspect;
        return {(world.x - center.x) / halfWidth * canvasSize.x * 0.5f,
                (world.y - center.y) / orthographicSize * canvasSize.y * 0.5f};
    }
};

}  // namespace lw
