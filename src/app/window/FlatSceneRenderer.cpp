#include "app/window/FlatSceneRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {

FlatSceneRenderer::FlatSceneRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch)
    : gl_(gl), atlas_(atlas), batch_(batch) {}

void FlatSceneRenderer::Collect(const Node& node, const Camera& camera) {
    if (!node.IsActive() || node.IsDestroyed()) return;
    if (const SpriteVisual* sprite = node.Sprite(); sprite && sprite->color.a > 0.0f) {
        const float depth = glm::dot(node.Position() - camera.Position(), camera.Forward());
        items_.push_back({&node, depth});
    }
    for (const auto& child : node.Children()) Collect(*child, camera);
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
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Begin(camera.ProjectionMatrix() * camera.ViewMatrix());
    for (const Item& item : items_) {
        const Node& node = *item.node;
        const SpriteVisual& sprite = *node.Sprite();
        std::optional<AtlasRegion> region =
            sprite.sprite.empty() ? std::optional<AtlasRegion>(atlas_.White()) : atlas_.Icon(sprite.sprite);
        if (!region) {
            // The atlas is full: draw what is batched, start it afresh and ask again.
            batch_.Flush();
            atlas_.Reset();
            region = sprite.sprite.empty() ? std::optional<AtlasRegion>(atlas_.White())
                                           : atlas_.Icon(sprite.sprite);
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
    gl_.DepthMask(GL_TRUE);
}

}  // namespace lw
