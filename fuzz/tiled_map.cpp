// fuzz-link: lw_tilematch
// Fuzzes the Tiled map decoder: any text must decode or give errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tilematch/TiledMapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lw::TiledMapReader::Result result = lw::TiledMapReader::Read(text, "fuzz.json");
    if (result.ok()) {
        // Every decoded cell is addressable as the board reads it.
        for (const auto& layer : result.map.layers) {
            for (int y = 0; y < layer.height; ++y) {
                for (int x = 0; x < layer.width; ++x) (void)lw::TiledMap::CardForGid(layer.At(x, y));
            }
        }
    }
    return 0;
}
