/*
 * Packs icons and glyphs, painted when first asked for, into one square sheet of pixels in memory
 * and remembers where each one landed. Storing changes only this copy and widens a range of dirty
 * rows; Bind sends those rows to the texture, so it must run after the lookups and before the
 * draw. When the sheet is full a lookup returns nothing, and the caller has to draw what it has
 * batched, call Reset and ask again, as every region handed out earlier is then void.
 */
#include "app/window/SpriteAtlas.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace lw {

SpriteAtlas::SpriteAtlas(const GlApi& gl, const FontSet& fonts)
    : gl_(gl),
      fonts_(fonts),
      pictures_(PictureSheet::LoadDefault()),
      painter_(&fonts.Bold(), &pictures_),
      pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    gl_.GenTextures(1, &texture_);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    Reset();
}

SpriteAtlas::~SpriteAtlas() { gl_.DeleteTextures(1, &texture_); }

void SpriteAtlas::Reset() {
    // The counter moves only when icons are being dropped, so the constructor's call stays silent
    // and later resets are logged just once.
    if (!icons_.empty() && resets_++ == 0) Log::Info("Sprites: the atlas is full; starting it again");
    packer_.Clear();
    icons_.clear();
    glyphs_.clear();
    const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    const Rect r = *Store(8, 8, white.data(), nullptr);
    // The middle of the patch, so that filtering never reaches its edge.
    white_ = RegionOf({r.x + 3.0f, r.y + 3.0f, 2.0f, 2.0f});
}

// Gives the two corners as fractions of the sheet, not a corner and a size: x = kSize / 4 with a
// width of kSize / 4 becomes 0.25 to 0.5.
AtlasRegion SpriteAtlas::RegionOf(const Rect& r) const {
    const float s = static_cast<float>(kSize);
    return {r.x / s, r.y / s, (r.x + r.width) / s, (r.y + r.height) / s};
}

std::optional<Rect> SpriteAtlas::Store(int width, int height, const std::uint8_t* rgba,
                                       const std::uint8_t* alphaOnly) {
    std::optional<Rect> r = packer_.Place(width, height);
    if (!r) return std::nullopt;
    const int x0 = static_cast<int>(r->x), y0 = static_cast<int>(r->y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels_[static_cast<std::size_t>(((y0 + y) * kSize + x0 + x) * 4)];
            const std::size_t i = static_cast<std::size_t>(y * width + x);
            if (alphaOnly) {
                // White with the glyph's coverage as alpha, so that multiplying by a text colour
                // gives exactly that colour.
                p[0] = p[1] = p[2] = 255;
                p[3] = alphaOnly[i];
            } else {
                std::copy_n(rgba + i * 4, 4, p);
            }
        }
    // The range runs from the top row up to, but not including, the bottom one. Patches on rows 10
    // to 18 and 40 to 72 join into 10 to 72, the rows between included.
    dirtyTop_ = std::min(dirtyTop_, y0);
    dirtyBottom_ = std::max(dirtyBottom_, y0 + height);
    return r;
}

std::optional<AtlasRegion> SpriteAtlas::Icon(const std::string& name) {
    if (auto it = icons_.find(name); it != icons_.end()) return it->second;
    const std::vector<std::uint8_t> image = painter_.Paint(name, kIconPixels);
    std::optional<Rect> r = Store(kIconPixels, kIconPixels, image.data(), nullptr);
    // A failure is not cached, so the same name can succeed after a Reset.
    if (!r) return std::nullopt;
    // Half a texel in from the edge, so that neighbours never bleed in.
    const AtlasRegion region = RegionOf({r->x + 0.5f, r->y + 0.5f, r->width - 1.0f, r->height - 1.0f});
    icons_.emplace(name, region);
    return region;
}

std::optional<AtlasGlyph> SpriteAtlas::Glyph(bool bold, int pixelHeight, char32_t codepoint) {
    const auto key = std::make_tuple(bold, pixelHeight, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // A codepoint missing from the wanted style falls back to the regular font, yet is cached
    // under the style asked for.
    const Font& font = fonts_.Get(bold).HasGlyph(codepoint) ? fonts_.Get(bold) : fonts_.Regular();
    const GlyphBitmap bitmap = font.Rasterize(codepoint, static_cast<float>(pixelHeight));
    AtlasGlyph glyph;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.offsetX = bitmap.offsetX;
    glyph.offsetY = bitmap.offsetY;
    // A glyph without pixels, such as a space, takes no room in the sheet and is cached for its
    // measures alone.
    if (bitmap.width > 0 && bitmap.height > 0) {
        std::optional<Rect> r = Store(bitmap.width, bitmap.height, nullptr, bitmap.pixels.data());
        if (!r) return std::nullopt;
        glyph.region = RegionOf(*r);
    }
    glyphs_.emplace(key, glyph);
    return glyph;
}

void SpriteAtlas::Bind() {
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    if (dirtyTop_ < dirtyBottom_) {
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Whole rows are sent, so the source is one unbroken block that starts at the first dirty
        // row.
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kSize, dirtyBottom_ - dirtyTop_, GL_RGBA,
                          GL_UNSIGNED_BYTE, &pixels_[static_cast<std::size_t>(dirtyTop_) * kSize * 4]);
        // An empty range has its top at kSize and its bottom at 0, so the next Store's min and max
        // take over its own rows.
        dirtyTop_ = kSize;
        dirtyBottom_ = 0;
    }
}

}  // namespace lw
