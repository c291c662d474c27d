/*
 * Feeds small Tiled maps, written as JSON text, to TiledMapReader. Tile layers at the top level of
 * the map become grids of tile ids, while layers of other types are passed over. Input that cannot
 * be read as a plain card map is refused with errors that start with the file name, either
 * returned by Read or thrown by ReadOrThrow. The last test covers how a tile id is turned into a
 * card.
 */
#include <gtest/gtest.h>

#include "tilematch/TiledMapReader.h"

namespace lw {
namespace {

// The body is joined on after a comma, so it must hold at least one field and not begin with a
// comma.
std::string Layer(const std::string& body) {
    return "{\"type\":\"tilelayer\",\"name\":\"cards\"," + body + "}";
}
// Takes the layers as one text, and the caller writes the commas between them.
std::string Map(const std::string& layers) {
    return "{\"orientation\":\"orthogonal\",\"layers\":[" + layers + "]}";
}

TEST(TiledMapReaderTest, DecodesTileLayersBottomUp) {
    const std::string json =
        Map("{\"type\":\"objectgroup\",\"objects\":[]},"
            "{\"type\":\"group\",\"layers\":[" +
            Layer("\"width\":1,\"height\":1,\"data\":[1]") + "]}," +
            Layer("\"width\":3,\"height\":2,\"data\":[1,0,0,0,0,2]") + "," +
            Layer("\"width\":3,\"height\":2,\"data\":[0,0,0,12,0,0],\"encoding\":\"csv\",\"opacity\":1"));
    auto result = TiledMapReader::Read(json, "m.json");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.map.layers.size(), 2u);  // the object layer and the group's layer are not card layers
    const auto& layer = result.map.layers[0];
    // The data runs row by row from the top, while At counts y from the bottom. In this 3 by 2
    // layer data[0] is in the top row, so it is found at (0, 1), and data[5] is in the bottom row
    // at (2, 0).
    EXPECT_EQ(layer.At(0, 1), 1);
    EXPECT_EQ(layer.At(2, 0), 2);
    EXPECT_EQ(layer.At(0, 0), 0);
    EXPECT_EQ(result.map.layers[1].At(0, 0), 12);
    // Counts the cells that are not zero over both kept layers: 1, 2 and 12. The 1 inside the
    // group is not among them.
    EXPECT_EQ(result.map.CardCount(), 3);
}

TEST(TiledMapReaderTest, RefusesWhatIsNotAPlainCardMap) {
    struct Case {
        std::string json;
        const char* fragment;
    };
    // Some cases carry data that would fit if the size were taken as it is: 2.5 x 2 has five
    // entries and 0 x 2 has none. Likewise 65536 x 65536 is 2^32, which wraps to 0 in 32 bits and
    // would match the empty array. Cell positions in the messages count y from the top, as the
    // file does, so data[3] in a 2 by 2 layer is (1,1).
    const Case cases[] = {
        {"{\"layers\":[", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {"{\"layers\":{}}", "no \"layers\" array"},
        {Map("7"), "layer 0 is not an object"},
        {Map(Layer("\"width\":2,\"height\":1,\"data\":\"AQAAAAAAAAA=\",\"encoding\":\"base64\"")), "base64"},
        {Map(Layer("\"width\":2,\"height\":1,\"data\":\"eJxjZGBgAAAABgAC\",\"encoding\":\"base64\","
                   "\"compression\":\"zlib\"")),
         "base64"},
        {Map(Layer("\"width\":2,\"height\":1,\"data\":[1,0],\"compression\":\"gzip\"")), "compressed"},
        {Map(Layer("\"width\":2,\"height\":2,\"data\":[1,0,0]")), "holds 3 tile ids"},
        {Map(Layer("\"width\":0,\"height\":2,\"data\":[]")), "\"width\" and \"height\""},
        {Map(Layer("\"width\":2.5,\"height\":2,\"data\":[1,0,0,0,0]")), "\"width\" and \"height\""},
        {Map(Layer("\"height\":2,\"width\":2,\"chunks\":[]")), "infinite"},
        {Map(Layer("\"width\":2,\"height\":2,\"data\":[0,0,0,2147483649]")),
         "tile (1,1) (data[3]) value 2147483649 is a flipped"},
        {Map(Layer("\"width\":2,\"height\":1,\"data\":[0,-1]")), "tile (1,0) (data[1]) value -1 is negative"},
        {Map(Layer("\"width\":2,\"height\":1,\"data\":[1.5,0]")),
         "tile (0,0) (data[0]) value 1.5 is not a whole number"},
        {Map(Layer("\"width\":1,\"height\":1,\"data\":[99999999999]")), "too large"},
        {Map(Layer("\"width\":1,\"height\":1,\"data\":[null]")), "not a whole number"},
        // A number beyond a double anywhere in the file, and sizes whose product is beyond an int.
        {"{\"compressionlevel\":1e999,\"layers\":[]}",
         "a number is beyond the range of a double (number overflow parsing '1e999')"},
        {Map(Layer("\"width\":65536,\"height\":65536,\"data\":[]")),
         "width 65536 x height 65536 is too many tiles"},
        {Map(Layer("\"width\":4294967296,\"height\":4294967296,\"data\":[]")), "is too many tiles"},
    };
    for (const auto& c : cases) {
        auto result = TiledMapReader::Read(c.json, "levels/bad.json");
        // Stops the test here if the map was accepted, because front() on an empty error list is
        // undefined.
        ASSERT_FALSE(result.ok()) << c.json;
        // Searching backwards from position 0 can only match at the start, so this checks for a
        // prefix.
        EXPECT_EQ(result.errors.front().rfind("levels/bad.json: ", 0), 0u) << result.errors.front();
        EXPECT_NE(result.errors.front().find(c.fragment), std::string::npos) << result.errors.front();
        EXPECT_THROW(TiledMapReader::ReadOrThrow(c.json, "levels/bad.json"), LevelContentError);
    }
}

TEST(TiledMapReaderTest, NamesEveryBadCellUpToALimit) {
    std::string data;
    for (int i = 0; i < 30; ++i) data += (i ? ",-1" : "-1");
    auto result =
        TiledMapReader::Read(Map(Layer("\"width\":30,\"height\":1,\"data\":[" + data + "]")), "m.json");
    // The first ten bad cells get an error each and one last entry sums up the other 30 - 10 = 20.
    ASSERT_EQ(result.errors.size(), 11u);
    EXPECT_NE(result.errors.back().find("20 more bad tiles"), std::string::npos);
}

TEST(TiledMapTest, CardForGid) {
    using Tile = TiledMap::CardTile;
    // Ids 1 to 6 keep their number with the first flag off, and 7 to 12 turn it on and count from
    // 1 again, so 8 gives 8 - 6 = 2. Id 0 is accepted with the number 0. Ids outside 0 to 12 give
    // the number 1 with the last flag off.
    const std::pair<int, Tile> cases[] = {
        {0, {false, 0, true}},    {1, {false, 1, true}},   {2, {false, 2, true}}, {6, {false, 6, true}},
        {7, {true, 1, true}},     {8, {true, 2, true}},    {12, {true, 6, true}}, {13, {false, 1, false}},
        {500, {false, 1, false}}, {-4, {false, 1, false}},
    };
    for (auto [gid, tile] : cases) EXPECT_EQ(TiledMap::CardForGid(gid), tile) << gid;
}

}  // namespace
}  // namespace lw
