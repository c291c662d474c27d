/*
 * Each Draw walks the node tree into a list of sprites with their depths, sorts that list farthest
 * first and paints it in one pass. A sprite is painted either by a scissored clear or as a quad
 * with an atlas region in the shared batch. Both ways write to the same picture, so waiting quads
 * are flushed before a clear; they are also flushed before the atlas is emptied, because they
 * still refer to its old regions.
 */
#include "app/window/FlatSceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {

FlatSceneRenderer::FlatSceneRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch)
    : gl_(gl), atlas_(atlas), batch_(batch) {}

// Returning early drops the whole subtree, so children of an inactive node are hidden with it. A
// node that merely has no sprite, or a fully transparent one, still has its children visited.
void FlatSceneRenderer::Collect(const Node& node, const Camera& camera) {
    if (!node.IsActive() || node.IsDestroyed()) return;
    if (const SpriteVisual* sprite = node.Sprite(); sprite && sprite->color.a > 0.0f) {
        // Only the distance along the view counts: with the camera at (0, 0, -10) facing +z, a
        // node at (3, 0, 0) gets depth 10, and its sideways 3 changes nothing.
        const float depth = glm::dot(node.Position() - camera.Position(), camera.Forward());
        items_.push_back({&node, depth});
    }
    for (const auto& child : node.Children()) Collect(*child, camera);
}

// An opaque plain-coloured sprite lying square on the screen covers a rectangle of pixels with
// one colour: a scissored clear fills it without shading a pixel (what is batched before it is
// drawn first, so the order stays the picture).
bool FlatSceneRenderer::FillSolid(const Node& node, const SpriteVisual& sprite, const Camera& camera) {
    // A clear ignores blending and textures, so it can stand in only for a sprite without a
    // picture and with full alpha.
    if (!sprite.sprite.empty() || sprite.color.a < 1.0f) return false;
    const Vec3 scale = node.LossyScale();
    const Vec3 at = node.Position();
    const Vec3 right = node.TransformDirection({1.0f, 0.0f, 0.0f}) * (0.5f * sprite.size.x * scale.x);
    const Vec3 up = node.TransformDirection({0.0f, 1.0f, 0.0f}) * (0.5f * sprite.size.y * scale.y);
    const Vec3 a = camera.WorldToScreenPoint(at - right + up), b = camera.WorldToScreenPoint(at + right - up);
    const Vec3 c = camera.WorldToScreenPoint(at + right + up);
    constexpr float kSquare = 0.01f;  // pixels
    // Corners a and c share the top edge, b and c the right edge. A turned sprite gives them
    // different y or x and goes to the batch, as does one whose corner is not in front of the
    // camera.
    if (std::fabs(a.y - c.y) > kSquare || std::fabs(b.x - c.x) > kSquare || a.z <= 0.0f) return false;
    const float height = camera.viewportSize.y;
    const float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
    const float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
    // Edges at 10.1 and 10.4 both round to 10: no pixel is covered, and true tells Draw that
    // nothing is left to do.
    if (x1 <= x0 || y1 <= y0) return true;
    batch_.Flush();
    gl_.Enable(GL_SCISSOR_TEST);
    // Screen y counts down from the top, GL's scissor up from the bottom. In a viewport 600 high,
    // y0 = 100 and y1 = 150 give a box starting at 450, 50 high.
    gl_.Scissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
    gl_.ClearColor(sprite.color.r, sprite.color.g, sprite.color.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.Disable(GL_SCISSOR_TEST);
    return true;
}

void FlatSceneRenderer::Draw(const Scene& scene, const Camera& camera) {
    items_.clear();
    drawn_ = 0;
    Collect(*scene.Root(), camera);
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    gl_.Disable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: 0.5 drawn over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would leave 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Begin(camera.ProjectionMatrix() * camera.ViewMatrix());
    for (const Item& item : items_) {
        const Node& node = *item.node;
        const SpriteVisual& sprite = *node.Sprite();
        if (FillSolid(node, sprite, camera)) {
            ++drawn_;
            continue;
        }
        std::optional<AtlasRegion> region =
            sprite.sprite.empty() ? std::optional<AtlasRegion>(atlas_.White()) : atlas_.Icon(sprite.sprite);
        if (!region) {
            // The atlas is full: draw what is batched, start it afresh and ask again.
            batch_.Flush();
            atlas_.Reset();
            region = sprite.sprite.empty() ? std::optional<AtlasRegion>(atlas_.White())
                                           : atlas_.Icon(sprite.sprite);
            // An icon that finds no room even in a fresh atlas is skipped for this frame and not
            // counted.
            if (!region) continue;
        }
        const Vec3 scale = node.LossyScale();
        if (scale.x == 0.0f || scale.y == 0.0f) continue;
        const Vec3 at = node.Position();
        const Vec3 right = node.TransformDirection({1.0f, 0.0f, 0.0f}) * (0.5f * sprite.size.x * scale.x);
        const Vec3 up = node.TransformDirection({0.0f, 1.0f, 0.0f}) * (0.5f * sprite.size.y * scale.y);
        const Vec3 c[4] = {at - right + up, at + right + up, at + right - up, at - right - up};
        batch_.Quad(c, *region, sprite.color);
        ++drawn_;
    }
    batch_.Flush();
    // Depth writes must be back on before the next depth clear, because glClear obeys the depth
    // mask.
    gl_.DepthMask(GL_TRUE);
}

}  // namespace lw
