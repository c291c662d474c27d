#include "app/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace lw {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool opaque) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    std::vector<std::uint8_t> pixels = rgba;
    if (opaque)
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // Unfiltered rows: a little larger, and quick to read back for the tests that check screenshots.
    stbi_write_force_png_filter = 0;
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace lw
