#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Camera.h"

namespace lw {

class UIRoot;

// The orthographic camera that shows the board (the controller's gameplayCamera), looking along −Z
// at the mini-game's world: the board table, the holder under it, room above for the top bar and
// below for the boosters. Fit() keeps at least kHalfHeight units above and below its centre and
// kHalfWidth to each side, whatever the window's shape. Owned by the controller; the renderer draws
// the mini-game's scene through it and the board's taps are picked through it.
class BoardCamera : public Camera {
public:
    static constexpr float kHalfHeight = 10.0f;
    static constexpr float kHalfWidth = 5.6f;
    static constexpr float kCentreY = -0.8f;

    BoardCamera();

    // The camera for a window of `pixels`, or for the window the canvas covers now.
    void Fit(Vec2 pixels);
    void Fit(const UIRoot& root);
    // A world point -> canvas units of `root` (origin at the canvas centre, y up), where a HUD
    // widget anchored at the centre must stand to cover it.
    Vec2 WorldToCanvas(Vec3 world, const UIRoot& root) const;
};

}  // namespace lw
