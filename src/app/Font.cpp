/*
 * Loads a TrueType file into memory and answers questions about its glyphs through stb_truetype.
 * Metrics are kept in font units and scaled to the requested pixel height on each call, so one
 * Font serves any size. DecodeUtf8 stands apart from the class and turns text into the code points
 * that its methods take.
 */
#include "app/Font.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace lw {

struct Font::Impl {
    // `info` keeps a pointer into these bytes, so they must stay unchanged and alive as long as it
    // is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float Scale(float pixelHeight) const { return stbtt_ScaleForPixelHeight(&info, pixelHeight); }
};

Font::Font(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()), file_(file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + file.string());
    impl_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl_->bytes.data(), 0);
    if (impl_->bytes.empty() || offset < 0 || !stbtt_InitFont(&impl_->info, impl_->bytes.data(), offset))
        throw std::runtime_error(file.string() + " is not a TrueType font");
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
}

Font::~Font() = default;

float Font::Ascent(float px) const { return static_cast<float>(impl_->ascent) * impl_->Scale(px); }

// Fonts store the descent as a negative number below the baseline; the sign is turned so callers
// get a positive distance.
float Font::Descent(float px) const { return -static_cast<float>(impl_->descent) * impl_->Scale(px); }

float Font::LineHeight(float px) const {
    // Subtracting the negative descent adds it. With ascent 1500, descent -500 and gap 200, a
    // height of 20 px scales by 0.01 and gives 22 px.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}

float Font::Advance(char32_t cp, float px) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &bearing);
    return static_cast<float>(advance) * impl_->Scale(px);
}

float Font::Kerning(char32_t left, char32_t right, float px) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
           impl_->Scale(px);
}

bool Font::HasGlyph(char32_t cp) const {
    // Index 0 is the font's missing-glyph entry.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

GlyphBitmap Font::Rasterize(char32_t cp, float px) const {
    GlyphBitmap g;
    const float scale = impl_->Scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    // A space has an empty box, so it yields no pixels and skips the rasteriser. The offsets are
    // measured from the pen position on the baseline with y down, so offsetY is usually negative.
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    g.offsetX = x0;
    g.offsetY = y0;
    g.pixels.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
    if (g.width > 0 && g.height > 0)
        stbtt_MakeCodepointBitmap(&impl_->info, g.pixels.data(), g.width, g.height, g.width, scale, scale,
                                  static_cast<int>(cp));
    return g;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = s[i];
        // The lead byte tells how many bytes follow: 0x41 none, 0xC3 one, and -1 marks a byte that
        // cannot start a character, such as 0x80.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text becomes one replacement character per byte,
        // and the loop below never reads past the end.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= n + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9 that is 3, and adding the
        // low six bits of A9 gives 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned cc = s[i + static_cast<std::size_t>(k)];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Moves on by one byte instead of the whole sequence, so a valid character after a
            // broken lead byte survives: C3 41 gives the replacement character and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace lw
