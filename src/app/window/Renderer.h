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
#include "app/window/WorldPicture.h"
#include "app/window/WorldRenderer.h"

namespace lw {

class Camera;
class Scene;
class UIRoot;

// Draws one frame of the game: each world view (a scene seen through its camera:
// the factory through the perspective camera, the puzzle board through its orthographic one as a
// flat view of sprites back to front, each over the last with a fresh depth buffer; the first has
// the sky behind it), then the
// UI trees in order (the scene's UI, then the app's overlay). The world views may go through a kept
// picture of them (see WorldKeeping): a frame that shows the same world again copies it instead of
// drawing every solid. Reads the scene graph and the UI model; changes nothing in them but the UI layout.
// Owned by the window app; needs the GL context.
class Renderer {
public:
    struct WorldView {
        const Scene* scene;
        const Camera* camera;
        // Drawn by the flat renderer (sprites back to front) instead of the world renderer.
        bool flat = false;
    };

    // How a frame's world views may use the kept picture of them.
    struct WorldKeeping {
        // What the world views show (a fingerprint of them): the kept picture is shown instead of
        // drawing them when it holds this.
        std::uint64_t fingerprint = 0;
        // When the picture holds something else: draw the world views into it (the same world is
        // likely to be shown again) rather than straight onto the screen.
        bool keep = false;
    };

    Renderer(const GlApi& gl, const FontSet& fonts);

    // Draws the frame; without `keeping` the world views are drawn straight onto the screen.
    void Draw(Vec2 screen, const std::vector<WorldView>& worlds, const std::vector<UIRoot*>& uis,
              const WorldKeeping* keeping = nullptr);
    // True when the last Draw showed the kept picture instead of drawing the world.
    bool ShowedKeptWorld() const { return showedKept_; }
    // The pixels of the frame just drawn, top row first, RGBA.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

    long long TrianglesDrawn() const { return world_.TrianglesDrawn(); }

private:
    void DrawWorlds(const std::vector<WorldView>& worlds);

    const GlApi& gl_;
    SpriteAtlas atlas_;
    SpriteBatch batch_;
    WorldRenderer world_;
    FlatSceneRenderer flat_;
    UiRenderer ui_;
    WorldPicture picture_;
    bool showedKept_ = false;
};

}  // namespace lw
