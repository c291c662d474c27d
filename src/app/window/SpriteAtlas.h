#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/AtlasPacker.h"
#include "app/FontSet.h"
#include "app/IconPainter.h"
#include "app/PictureSheet.h"
#include "app/window/GlApi.h"

namespace lw {

// One image in the atlas: its rect in texture coordinates (0..1).
struct AtlasRegion {
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// A glyph in the atlas with its placement relative to the pen on the baseline (pixels, y down).
struct AtlasGlyph {
    AtlasRegion region;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
};

// The one RGBA texture that every 2D thing is drawn from: a white patch for flat colours, the
// pictures and painted icons by sprite name (app/PictureSheet, app/IconPainter) and the glyphs of the text,
// each made the first time it is asked for and kept. Glyphs are white with their coverage as alpha. When the
// texture is full, Icon and Glyph return nothing: the caller draws what it has batched, calls Reset and asks
// again. Owned by the renderer; needs the GL context for its lifetime.
class SpriteAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kIconPixels = 128;

    SpriteAtlas(const GlApi& gl, const FontSet& fonts);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    AtlasRegion White() const { return white_; }
    std::optional<AtlasRegion> Icon(const std::string& name);
    std::optional<AtlasGlyph> Glyph(bool bold, int pixelHeight, char32_t codepoint);
    void Reset();
    // Sends changed pixels to the texture and binds it to unit 0.
    void Bind();

private:
    std::optional<Rect> Store(int width, int height, const std::uint8_t* rgba, const std::uint8_t* alphaOnly);
    AtlasRegion RegionOf(const Rect& r) const;

    const GlApi& gl_;
    const FontSet& fonts_;
    PictureSheet pictures_;
    IconPainter painter_;
    AtlasPacker packer_{kSize, kSize, 2};
    std::vector<std::uint8_t> pixels_;
    GLuint texture_ = 0;
    int dirtyTop_ = kSize, dirtyBottom_ = 0;
    int resets_ = 0;
    AtlasRegion white_;
    std::map<std::string, AtlasRegion, std::less<>> icons_;
    std::map<std::tuple<bool, int, char32_t>, AtlasGlyph> glyphs_;
};

}  // namespace lw
