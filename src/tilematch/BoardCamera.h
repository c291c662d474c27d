#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Camera.h"

namespace lw {

class UIRoot;

// The orthographic camera that shows the board (the controller's gameplayCamera), looking along −Z
// at the mini-game's world: the board table and the holder under it. Fit() shows the whole of that
// (kContentBottom to kContentTop, kHalfWidth to each side) as large as the window allows between
// the bands the HUD keeps for itself: `topClear` canvas units under the top edge (the level bar)
// and `bottomClear` over the bottom edge (the boosters and the ad banner's strip). Owned by the
// controller; the renderer draws the mini-game's scene through it and the board's taps are picked
// through it.
class BoardCamera : public Camera {
public:
    static constexpr float kContentTop = 6.5f;
    static constexpr float kContentBottom = -7.8f;
    static constexpr float kHalfWidth = 5.6f;
    // The warm backdrop around the table, the window's colour while the board is shown.
    inline static const Color kBackdrop{0.93f, 0.88f, 0.80f, 1.0f};

    BoardCamera();

    float topClear = 0.0f;
    float bottomClear = 0.0f;

    // The camera for a window of `pixels` with `top` and `bottom` pixels kept clear, or for the
    // window the canvas covers now (its clear bands scaled from canvas units).
    void Fit(Vec2 pixels, float top = 0.0f, float bottom = 0.0f);
    void Fit(const UIRoot& root);
    // A world point -> canvas units of `root` (origin at the canvas centre, y up), where a HUD
    // widget anchored at the centre must stand to cover it.
    Vec2 WorldToCanvas(Vec3 world, const UIRoot& root) const;
};

}  // namespace lw
