#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/FontSet.h"
#include "app/window/FlatSceneRenderer.h"
#include "app/window/GlApi.h"
#include "app/window/SpriteAtlas.h"
#include "app/window/SpriteBatch.h"
#include "app/window/UiRenderer.h"
#include "app/window/WorldRenderer.h"

namespace lw {

class Camera;
class Scene;
class UIRoot;

// Draws one frame of the game: each world view (a scene seen through its camera:
// the factory through the perspective camera, the puzzle board through its orthographic one as a
// flat view of sprites back to front, each over the last with a fresh depth buffer; the first has
// the sky behind it), then the
// UI trees in order (the scene's UI, then the app's overlay). Reads the scene graph and the UI model; changes
// nothing in them but the UI layout. Owned by the window app; needs the GL context.
class Renderer {
public:
    struct WorldView {
        const Scene* scene;
        const Camera* camera;
        // Drawn by the flat renderer (sprites back to front) instead of the world renderer.
        bool flat = false;
    };

    Renderer(const GlApi& gl, const FontSet& fonts);

    void Draw(Vec2 screen, const std::vector<WorldView>& worlds, const std::vector<UIRoot*>& uis);
    // The pixels of the frame just drawn, top row first, RGBA.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

    long long TrianglesDrawn() const { return world_.TrianglesDrawn(); }

private:
    const GlApi& gl_;
    SpriteAtlas atlas_;
    SpriteBatch batch_;
    WorldRenderer world_;
    FlatSceneRenderer flat_;
    UiRenderer ui_;
};

}  // namespace lw
