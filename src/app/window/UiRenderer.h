#pragma once
#include <vector>

#include "app/FontSet.h"
#include "app/window/GlApi.h"
#include "app/window/SpriteAtlas.h"
#include "app/window/SpriteBatch.h"
#include "platform/ui/Types.h"

namespace lw {

class Image;
class Text;
class UIRoot;
class Widget;

// Draws a UI tree over the frame, in tree order (children after their parent, the last child on
// top): panels as flat colour or their sprite, images with their fill (horizontal, vertical or
// radial) and aspect, buttons in DrawColor() (their pressed and disabled tints), sliders in their
// own colour, and text labels with the fonts; everything follows the widgets' laid-out corners,
// so scaled, rotated and sliding widgets draw where they are hit. Widgets that clip their
// children (scroll views) cut them to their rect. Owned by the renderer.
class UiRenderer {
public:
    UiRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch, const FontSet& fonts);

    // Lays the tree out for `screen` (pixels) and draws it.
    void Draw(UIRoot& root, Vec2 screen);

private:
    void DrawWidget(const Widget& w);
    void DrawSprite(const Widget& w, const std::string& sprite, Color colour, const Image* fill);
    // A flat rectangle with rounded corners: nine patches cut from a disc picture.
    void DrawRounded(const Widget& w, Color colour);
    void DrawText(const Text& t);
    void PushClip(const Rect& r);
    void PopClip();
    void ApplyClip();
    // An atlas region, drawing what is batched and starting the atlas again when it is full.
    AtlasRegion IconRegion(const std::string& name);

    const GlApi& gl_;
    SpriteAtlas& atlas_;
    SpriteBatch& batch_;
    const FontSet& fonts_;
    Vec2 screen_{0.0f};
    std::vector<Rect> clips_;
};

}  // namespace lw
