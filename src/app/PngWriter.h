#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// Writes width × height RGBA pixels (top row first) to a PNG file; with `opaque` every alpha
// becomes 255. Returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool opaque = true);

}  // namespace lw
