#include "tilematch/BoardCamera.h"

#include <algorithm>

#include "platform/ui/UIRoot.h"

namespace lw {

BoardCamera::BoardCamera() {
    mode = ProjectionMode::Orthographic;
    nearClip = 1.0f;
    // Depths reach 60 per layer; the remove booster may add layers up to 50.
    farClip = 20000.0f;
    background = kBackdrop;
    Fit(viewportSize);
}

void BoardCamera::Fit(const UIRoot& root) {
    const float scale = root.ScaleFactor();
    Fit(root.ScreenSize(), topClear * scale, bottomClear * scale);
}

void BoardCamera::Fit(Vec2 pixels, float top, float bottom) {
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    viewportSize = pixels;
    // Pixels per world unit: the content fills the band between the clear strips or the width.
    const float band = std::max(pixels.y - top - bottom, 1.0f);
    const float perUnit = std::min(band / (kContentTop - kContentBottom), pixels.x / (2.0f * kHalfWidth));
    orthographicSize = 0.5f * pixels.y / perUnit;
    // The content's middle on the band's middle (pixel rows grow downwards, world y upwards).
    const float bandMiddle = top + 0.5f * band;
    const float centreY = 0.5f * (kContentTop + kContentBottom) - (0.5f * pixels.y - bandMiddle) / perUnit;
    SetPosition({0.0f, centreY, 100.0f});
}

Vec2 BoardCamera::WorldToCanvas(Vec3 world, const UIRoot& root) const {
    // Through the viewport's fractions, so the canvas's own size (not a reference one) sets the units.
    const Vec3 screen = WorldToScreenPoint(world);
    const Vec2 canvas = root.CanvasSize();
    return {(screen.x / viewportSize.x - 0.5f) * canvas.x, (0.5f - screen.y / viewportSize.y) * canvas.y};
}

}  // namespace lw
