/*
 * Feeds deeply nested, oversized and endless input to the map, face and level list readers and
 * checks that the error names the file and the limit. Small helpers build the JSON text, and
 * another turns a thrown error into a string, so a table of cases can compare messages. One map of
 * exactly 1000 cards is read without error, which shows that the card limit is inclusive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tilematch/FaceCatalogue.h"
#include "tilematch/LevelRepository.h"
#include "tilematch/TiledMapReader.h"
#include "tilematch/Types.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// Deep(2) gives "[[]]": the brackets balance, so depth is the one thing wrong with the text. depth
// must not be negative, as the cast would turn it into a huge size.
std::string Deep(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(depth, ']');
}

// Fills cells from the start of the data with tile 1 and the rest with 0: CardLayer(2, 2, 3) gives
// 1,1,1,0. A card count above width x height just fills the layer.
std::string CardLayer(int width, int height, int cards) {
    std::string data;
    for (int i = 0; i < width * height; ++i) data += std::string(i ? "," : "") + (i < cards ? "1" : "0");
    return R"({"type":"tilelayer","name":"cards","width":)" + std::to_string(width) + R"(,"height":)" +
           std::to_string(height) + R"(,"data":[)" + data + "]}";
}

// Catches LevelContentError alone, so an exception of another type escapes and fails the test
// instead of passing for a refusal.
std::string Error(const std::function<void()>& read) {
    try {
        read();
    } catch (const LevelContentError& e) {
        return e.what();
    }
    return "no error";
}

// Maps, faces and the level list are designers' files a player's copy may hold damaged or
// hostile: whatever they hold, reading them ends in an error naming the file, quickly.
TEST(LevelContentLimitsTest, DeepOrHugeFilesAreRefusedNamingTheFile) {
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* error;
    };
    const Case cases[] = {
        {"a layer name 100,000 arrays deep",
         [] {
             TiledMapReader::ReadOrThrow(R"({"layers":[{"type":"tilelayer","name":)" + Deep(100000) + "}]}",
                                         "maps/deep.json");
         },
         "maps/deep.json: nests arrays and objects deeper than 64 levels"},
        {"map properties 100,000 deep",
         [] { TiledMapReader::ReadOrThrow(R"({"properties":)" + Deep(100000) + "}", "maps/props.json"); },
         "maps/props.json: nests arrays"},
        {"a layer of 1,000 x 999 tiles",
         [] {
             // The 999,000 tiles are all empty, so the tile limit has to refuse the layer, not the
             // card limit.
             TiledMapReader::ReadOrThrow("{\"layers\":[" + CardLayer(1000, 999, 0) + "]}", "maps/big.json");
         },
         "maps/big.json: layer 0 \"cards\": width 1000 x height 999 is too many tiles (at most 65536)"},
        {"a map of 62,500 cards",
         [] {
             // 62,500 tiles stay under the 65,536 allowed, so this map gets as far as the card
             // limit.
             TiledMapReader::ReadOrThrow("{\"layers\":[" + CardLayer(250, 250, 62500) + "]}",
                                         "maps/full.json");
         },
         "maps/full.json: 62500 cards, more than the 1000 a level may hold"},
        {"1,001 cards on two layers",
         [] {
             // Neither layer breaks the limit alone; 500 + 501 does, so cards must be summed over
             // the layers.
             TiledMapReader::ReadOrThrow(
                 "{\"layers\":[" + CardLayer(30, 30, 500) + "," + CardLayer(30, 30, 501) + "]}",
                 "maps/many.json");
         },
         "maps/many.json: 1001 cards, more than the 1000 a level may hold"},
        {"33 tile layers",
         [] {
             std::string layers;
             for (int i = 0; i < 33; ++i) layers += (i ? "," : "") + CardLayer(1, 1, 1);
             TiledMapReader::ReadOrThrow("{\"layers\":[" + layers + "]}", "maps/layers.json");
         },
         "maps/layers.json: more than 32 tile layers"},
        {"faces 100,000 deep",
         [] { FaceCatalogue::ParseOrThrow(R"({"normal":)" + Deep(100000) + "}", "faces.json"); },
         "faces.json: nests arrays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Error(c.read);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The largest shipped map holds 93 cards on 4 layers of 71 x 76.
    EXPECT_EQ(
        Error([] { TiledMapReader::ReadOrThrow("{\"layers\":[" + CardLayer(71, 76, 1000) + "]}", "m"); }),
        "no error");
}

TEST(LevelContentLimitsTest, TheLevelListAndAnEndlessFileAreRefusedNamingTheFile) {
    const fs::path dir = fs::temp_directory_path() / "lw_level_limits_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // repository reads it.
    std::ofstream(dir / "levels.json") << R"({"levels":)" << Deep(100000) << "}";
    const std::string deep = Error([&] { LevelRepository(dir).LoadCatalogue(); });
    EXPECT_NE(deep.find("levels.json: nests arrays and objects deeper than 64 levels"), std::string::npos)
        << deep;
    // This device never reaches an end of file, so the read can end only through its own size
    // limit. Systems without it skip the check.
    if (fs::exists("/dev/zero")) {
        const std::string endless = Error([] { LevelRepository::ReadTextFile("/dev/zero"); });
        EXPECT_NE(endless.find("/dev/zero: more than"), std::string::npos) << endless;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lw
