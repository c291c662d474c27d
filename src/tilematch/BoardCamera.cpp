#include "tilematch/BoardCamera.h"

#include <algorithm>

#include "platform/ui/UIRoot.h"

namespace lw {

BoardCamera::BoardCamera() {
    mode = ProjectionMode::Orthographic;
    orthographicSize = kHalfHeight;
    nearClip = 1.0f;
    // Depths reach 60 per layer; the remove booster may add layers up to 50.
    farClip = 20000.0f;
    SetPosition({0.0f, kCentreY, 100.0f});
}

void BoardCamera::Fit(const UIRoot& root) { Fit(root.ScreenSize()); }

void BoardCamera::Fit(Vec2 pixels) {
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    viewportSize = pixels;
    orthographicSize = std::max(kHalfHeight, kHalfWidth / Aspect());
}

Vec2 BoardCamera::WorldToCanvas(Vec3 world, const UIRoot& root) const {
    // Through the viewport's fractions, so the canvas's own size (not a reference one) sets the units.
    const Vec3 screen = WorldToScreenPoint(world);
    const Vec2 canvas = root.CanvasSize();
    return {(screen.x / viewportSize.x - 0.5f) * canvas.x, (0.5f - screen.y / viewportSize.y) * canvas.y};
}

}  // namespace lw
