/*
 * Walks a laid-out widget tree and turns each visible widget into triangles in the shared sprite
 * batch, parents before children. Draw sets the blending and a projection in screen pixels, then
 * DrawWidget recurses and picks the drawing method by widget type. Nothing reaches the screen
 * until the batch is flushed, so whatever changes the scissor or resets the atlas flushes first.
 * The clip stack is in screen pixels with y down, and its top is the area now in force.
 */
#include "app/window/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/FillGeometry.h"
#include "app/Font.h"
#include "app/IconPainter.h"
#include "app/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw {
namespace {

// Rects that do not meet give a size of zero, not a negative one, which glScissor would reject:
// spans 0 to 100 and 150 to 200 give x 150 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UiRenderer::UiRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch, const FontSet& fonts)
    : gl_(gl), atlas_(atlas), batch_(batch), fonts_(fonts) {}

void UiRenderer::Draw(UIRoot& root, Vec2 screen) {
    screen_ = screen;
    root.SetScreenSize(screen);
    root.Layout();
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target leaves it opaque:
    // half-transparent over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Bottom is screen.y and top is 0, so y runs down as in the widgets' corners.
    batch_.Begin(glm::ortho(0.0f, screen.x, screen.y, 0.0f, -1.0f, 1.0f));
    clips_.clear();
    DrawWidget(root);
    batch_.Flush();
    gl_.Disable(GL_SCISSOR_TEST);
}

// An empty name means flat colour. A lookup that fails is tried once more on an emptied atlas; if
// that fails too, the white patch stands in. Since this may reset the atlas, regions fetched
// earlier must not be used after the call.
AtlasRegion UiRenderer::IconRegion(const std::string& name) {
    if (name.empty()) return atlas_.White();
    if (auto r = atlas_.Icon(name)) return *r;
    // The batched triangles still point at the old atlas contents, so they have to be drawn before
    // Reset.
    batch_.Flush();
    atlas_.Reset();
    if (auto r = atlas_.Icon(name)) return *r;
    return atlas_.White();
}

// The scissor acts when triangles are drawn, not when they are batched, so those of the outer clip
// go out first. Cutting the new rect with the one below it keeps a nested clip from reaching
// outside its parent.
void UiRenderer::PushClip(const Rect& r) {
    batch_.Flush();
    clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
    ApplyClip();
}

// Needs a matching PushClip, as pop_back on an empty vector is undefined; DrawWidget pairs them.
void UiRenderer::PopClip() {
    batch_.Flush();
    clips_.pop_back();
    ApplyClip();
}

void UiRenderer::ApplyClip() {
    if (clips_.empty()) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = clips_.back();
    gl_.Enable(GL_SCISSOR_TEST);
    const auto x = static_cast<GLint>(std::floor(r.x));
    // GL counts scissor rows from the bottom of the screen: on a screen 600 high, a rect from y
    // 100 to 300 starts at 600 - 300 = 300.
    const auto y = static_cast<GLint>(std::floor(screen_.y - r.Bottom()));
    gl_.Scissor(x, y, static_cast<GLsizei>(std::ceil(r.width)), static_cast<GLsizei>(std::ceil(r.height)));
}

void UiRenderer::DrawWidget(const Widget& w) {
    // Returning here leaves out the whole subtree, not just this widget.
    if (!w.IsActiveSelf() || w.IsDestroyPending()) return;
    if (const auto* text = dynamic_cast<const Text*>(&w)) {
        DrawText(*text);
    } else if (const auto* button = dynamic_cast<const Button*>(&w)) {
        DrawSprite(w, button->sprite, button->DrawColor(), nullptr);
    } else if (const auto* image = dynamic_cast<const Image*>(&w)) {
        DrawSprite(w, image->sprite, image->DrawColor(), image);
    } else if (const auto* panel = dynamic_cast<const Panel*>(&w)) {
        DrawSprite(w, panel->sprite, panel->DrawColor(), nullptr);
    } else if (dynamic_cast<const Slider*>(&w)) {
        DrawSprite(w, {}, w.DrawColor(), nullptr);
    }
    // The widget itself was batched before the clip, so only its descendants are cut. A widget of
    // none of the types above draws nothing, but its children are still visited.
    if (w.clipChildren) PushClip(w.ScreenRect());
    for (const auto& child : w.Children()) DrawWidget(*child);
    if (w.clipChildren) PopClip();
}

void UiRenderer::DrawRounded(const Widget& w, Color colour) {
    const std::array<Vec2, 4> c = w.ScreenCorners();  // top-left, top-right, bottom-right, bottom-left
    const AtlasRegion region = IconRegion(IconPainter::kDisc);
    const Vec2 size = w.Size();
    // The radius as a share of each side, capped at half so that opposite corners never overlap:
    // radius 20 on a width of 200 gives 0.1, on a width of 30 gives 0.5.
    const float fx = size.x > 0.0f ? std::min(0.5f, w.cornerRadius / size.x) : 0.5f;
    const float fy = size.y > 0.0f ? std::min(0.5f, w.cornerRadius / size.y) : 0.5f;
    // The disc's quarters at the corners, its middle between. Each side's band is cut where the
    // disc is still white all across (an eighth of the way in: its edge is one texel wide), so
    // that all but the outer bands and the corners can draw from the atlas's white patch.
    constexpr float kBand = 0.125f;
    // For width 200 and radius 20 the cuts fall at 0, 2.5, 20, 180, 197.5 and 200 pixels.
    const float xs[6] = {0.0f, fx * kBand, fx, 1.0f - fx, 1.0f - fx * kBand, 1.0f};
    const float ys[6] = {0.0f, fy * kBand, fy, 1.0f - fy, 1.0f - fy * kBand, 1.0f};
    // The two middle entries are equal, so the middle column stretches the disc's centre line and
    // does not scale the disc.
    const float us[6] = {0.0f, 0.5f * kBand, 0.5f, 0.5f, 1.0f - 0.5f * kBand, 1.0f};
    // Read after IconRegion, which may have reset the atlas.
    const AtlasRegion white = atlas_.White();
    auto vertex = [&](int i, int j, bool plain) {
        const Vec2 s = c[0] + (c[1] - c[0]) * xs[i] + (c[3] - c[0]) * ys[j];
        // Plain cells use the centre of the white patch at all corners, which SpriteBatch
        // recognises as needing no texture.
        const float u = plain ? 0.5f * (white.u0 + white.u1) : region.u0 + (region.u1 - region.u0) * us[i];
        const float v = plain ? 0.5f * (white.v0 + white.v1) : region.v0 + (region.v1 - region.v0) * us[j];
        return SpriteBatch::Vertex{s.x, s.y, 0.0f, u, v, colour.r, colour.g, colour.b, colour.a};
    };
    // The middle and the inner side strips (a cross) first, so that they join the flat run before
    // them; the corners and outer bands then draw with the next run.
    auto whiteCell = [](int i, int j) {
        return (i == 2 && j >= 1 && j <= 3) || (j == 2 && i >= 1 && i <= 3);
    };
    // The first pass adds the 5 cells of the cross, the second the other 20.
    for (bool plain : {true, false})
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                if (whiteCell(i, j) != plain) continue;
                batch_.Add(vertex(i, j, plain), vertex(i + 1, j, plain), vertex(i + 1, j + 1, plain));
                batch_.Add(vertex(i, j, plain), vertex(i + 1, j + 1, plain), vertex(i, j + 1, plain));
            }
}

void UiRenderer::DrawSprite(const Widget& w, const std::string& sprite, Color colour, const Image* fill) {
    if (colour.a <= 0.0f) return;
    // Rounding applies to flat colour only: a sprite or a partial fill takes the path below and
    // keeps square corners.
    if (w.cornerRadius > 0.0f && sprite.empty() && (!fill || fill->fillMethod == FillMethod::None)) {
        DrawRounded(w, colour);
        return;
    }
    const std::array<Vec2, 4> c = w.ScreenCorners();  // top-left, top-right, bottom-right, bottom-left
    const AtlasRegion region = IconRegion(sprite);
    // Unit-square point (y down) to the screen and to the atlas.
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    // Fits a centred square into the box, measured by its sides on screen. A box of 200 by 100
    // gives u0 = 0.5 - 0.5 * 100 / 200 = 0.25 and u1 = 0.75, the middle 100 pixels. These are
    // shares of the box, not atlas coordinates.
    if (fill && fill->preserveAspect && !sprite.empty()) {
        const float width = glm::length(c[1] - c[0]), height = glm::length(c[3] - c[0]);
        if (width > height && width > 0.0f) u0 = 0.5f - 0.5f * height / width, u1 = 1.0f - u0;
        if (height > width && height > 0.0f) v0 = 0.5f - 0.5f * width / height, v1 = 1.0f - v0;
    }
    auto toScreen = [&](Vec2 p) {
        const float x = u0 + (u1 - u0) * p.x, y = v0 + (v1 - v0) * p.y;
        const Vec2 s = c[0] + (c[1] - c[0]) * x + (c[3] - c[0]) * y;
        return Vec3{s.x, s.y, 0.0f};
    };
    // The atlas coordinates use p itself, not the narrowed range, so the whole picture is shrunk
    // into the square and not cropped.
    auto vertex = [&](Vec2 p) {
        const Vec3 s = toScreen(p);
        return SpriteBatch::Vertex{s.x,
                                   s.y,
                                   0.0f,
                                   region.u0 + (region.u1 - region.u0) * p.x,
                                   region.v0 + (region.v1 - region.v0) * p.y,
                                   colour.r,
                                   colour.g,
                                   colour.b,
                                   colour.a};
    };
    const std::vector<Vec2> tris =
        fill ? FillTriangles(fill->fillMethod, fill->fillOrigin, fill->fillClockwise, fill->FillAmount())
             : FillTriangles(FillMethod::None, FillOrigin::Left, true, 1.0f);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        batch_.Add(vertex(tris[i]), vertex(tris[i + 1]), vertex(tris[i + 2]));
}

void UiRenderer::DrawText(const Text& t) {
    const Color colour = t.DrawColor();
    if (colour.a <= 0.0f || t.text.empty()) return;
    const Vec2 pixelScale = t.PixelScale();
    if (pixelScale.x <= 0.0f || pixelScale.y <= 0.0f) return;
    // Glyphs are made at a few sizes only (whole pixels when small, coarser steps when large) and
    // scaled to the exact one, so that a label whose scale is tweened does not fill the atlas with
    // a new set of glyphs every frame.
    const float exact = t.fontSize * pixelScale.y;
    const int step = exact <= 24.0f ? 1 : exact <= 64.0f ? 2 : exact <= 128.0f ? 4 : 8;
    // An exact size of 70.3 has step 4 and becomes 18 * 4 = 72. Sizes past the upper limit are
    // made at 256 and enlarged when drawn.
    const int px = std::clamp(static_cast<int>(std::lround(exact / static_cast<float>(step))) * step, 4, 256);
    const Font& font = fonts_.Get(t.bold);
    const float sizeRatio = static_cast<float>(px) / (t.fontSize * pixelScale.y);
    // The box grows by the same ratio as the glyphs, so text is wrapped and aligned in proportion
    // to the size made, not the exact one.
    const Vec2 boxPixels = t.Size() * pixelScale * sizeRatio;
    const TextLayout layout(font, static_cast<float>(px));
    std::vector<PlacedGlyph> glyphs = layout.Place(DecodeUtf8(t.text), boxPixels, t.alignment, t.wrap);
    const Rect local = t.LocalRect();
    const Affine2& map = t.LocalToScreen();
    const bool upright = std::fabs(map.b) < 1e-4f && std::fabs(map.c) < 1e-4f;
    // Layout pixels (box frame, y down) to screen pixels.
    auto toScreen = [&](float x, float y) {
        return map.Apply(
            {local.x + x / (pixelScale.x * sizeRatio), local.y + y / (pixelScale.y * sizeRatio)});
    };
    if (!t.inlineIcon.empty() && !glyphs.empty()) {
        // Room for the picture before the first line: the line moves right by all of it when
        // aligned left, by half when centred, not at all when aligned right.
        const float iconPx = static_cast<float>(px) * 1.15f, gap = static_cast<float>(px) * 0.2f;
        // Glyphs belong to the first line if their baseline equals that of the first glyph; the
        // smallest x among them is where the line starts.
        const float firstBaseline = glyphs.front().baseline;
        float lineStart = glyphs.front().x;
        for (const PlacedGlyph& g : glyphs)
            if (g.baseline == firstBaseline) lineStart = std::min(lineStart, g.x);
        const int column = static_cast<int>(t.alignment) % 3;  // left, centre, right
        // With px 20 the picture is 23 wide and the gap 4, so the line moves by 27, 13.5 or 0.
        const float shift = column == 0 ? iconPx + gap : column == 1 ? (iconPx + gap) * 0.5f : 0.0f;
        for (PlacedGlyph& g : glyphs)
            if (g.baseline == firstBaseline) g.x += shift;
        // The picture ends one gap before the shifted line. Its top is 0.9 px above the baseline
        // and its height 1.15 px, so it reaches a quarter of px below.
        const float x0 = lineStart + shift - gap - iconPx, y0 = firstBaseline - static_cast<float>(px) * 0.9f;
        const Vec2 p[4] = {toScreen(x0, y0), toScreen(x0 + iconPx, y0), toScreen(x0 + iconPx, y0 + iconPx),
                           toScreen(x0, y0 + iconPx)};
        Vec3 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = {p[i].x, p[i].y, 0.0f};
        const AtlasRegion icon = IconRegion(t.inlineIcon);
        // White keeps the picture's own colours; only the label's alpha carries over, so both fade
        // together.
        batch_.Quad(corners, icon, Color{1.0f, 1.0f, 1.0f, colour.a});
    }
    for (const PlacedGlyph& g : glyphs) {
        std::optional<AtlasGlyph> a = atlas_.Glyph(t.bold, px, g.codepoint);
        // Earlier glyphs are already in the batch with their regions, so they are drawn before the
        // atlas is emptied. A glyph that fails again is left out and the rest of the text goes on.
        if (!a) {
            batch_.Flush();
            atlas_.Reset();
            a = atlas_.Glyph(t.bold, px, g.codepoint);
            if (!a) continue;
        }
        if (a->width == 0 || a->height == 0) continue;
        Vec2 tl = toScreen(g.x + static_cast<float>(a->offsetX), g.baseline + static_cast<float>(a->offsetY));
        Vec3 corners[4];
        if (upright) {
            // Whole pixels keep small text sharp.
            tl = {std::round(tl.x), std::round(tl.y)};
            // Only the position is rounded; the size keeps its exact scale, going from atlas
            // pixels back to the label's units and then to the screen.
            const float w = static_cast<float>(a->width) * map.a / (pixelScale.x * sizeRatio);
            const float h = static_cast<float>(a->height) * map.d / (pixelScale.y * sizeRatio);
            corners[0] = {tl.x, tl.y, 0.0f};
            corners[1] = {tl.x + w, tl.y, 0.0f};
            corners[2] = {tl.x + w, tl.y + h, 0.0f};
            corners[3] = {tl.x, tl.y + h, 0.0f};
        } else {
            // A turned or skewed label maps all four corners unrounded, since snapping them would
            // bend the glyph.
            const float x0 = g.x + static_cast<float>(a->offsetX),
                        y0 = g.baseline + static_cast<float>(a->offsetY);
            const float x1 = x0 + static_cast<float>(a->width), y1 = y0 + static_cast<float>(a->height);
            const Vec2 p[4] = {toScreen(x0, y0), toScreen(x1, y0), toScreen(x1, y1), toScreen(x0, y1)};
            for (int i = 0; i < 4; ++i) corners[i] = {p[i].x, p[i].y, 0.0f};
        }
        batch_.Quad(corners, a->region, colour);
    }
}

}  // namespace lw
