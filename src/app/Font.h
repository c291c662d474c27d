#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lw {

// A coverage bitmap of one glyph: `width` × `height` bytes, top row first; (offsetX, offsetY) is
// where its top-left corner sits relative to the pen on the baseline (y down).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> pixels;
};

// A TrueType font read with stb_truetype: metrics, advances, kerning and glyph bitmaps at any
// pixel height (the distance from the highest ascender to the lowest descender). Owned by whoever
// loaded it; the file's bytes are kept for its lifetime.
class Font {
public:
    // Throws std::runtime_error naming the file when it cannot be read or is not a font.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Metrics at `pixelHeight`, in pixels: ascent above the baseline (positive), descent below it
    // (positive), and the distance between two baselines.
    float Ascent(float pixelHeight) const;
    float Descent(float pixelHeight) const;
    float LineHeight(float pixelHeight) const;
    float Advance(char32_t codepoint, float pixelHeight) const;
    float Kerning(char32_t left, char32_t right, float pixelHeight) const;
    bool HasGlyph(char32_t codepoint) const;
    GlyphBitmap Rasterize(char32_t codepoint, float pixelHeight) const;

    const std::filesystem::path& File() const { return file_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
};

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace lw
