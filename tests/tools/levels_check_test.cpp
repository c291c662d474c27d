/*
 * Writes small level folders to a temporary directory, runs the level content check over them and
 * compares its report and problem count with what the files were built to get wrong. Text builders
 * make the maps, and the fixture owns the folder and wraps the check. Most cases break one rule
 * per file, so that a reported line can be traced to a single cause. One test runs on the shipped
 * content instead, and the last goes through the command, where problems become an exception.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/commands/LevelsCheckCommand.h"

namespace lw::tools {
namespace {

namespace fs = std::filesystem;

// A map of `layers` tile layers of width x height; `cards` lists (layer, x, y from the top, gid).
std::string MapJson(int width, int height, int layers, const std::vector<std::array<int, 4>>& cards,
                    int secondLayerWidth = 0) {
    std::string json = "{\"orientation\":\"orthogonal\",\"tilewidth\":14,\"tileheight\":16,\"layers\":[";
    for (int l = 0; l < layers; ++l) {
        // Only layer 1 can differ in width, and 0 keeps it equal to the others.
        const int w = l == 1 && secondLayerWidth ? secondLayerWidth : width;
        std::vector<int> data(static_cast<std::size_t>(w * height), 0);
        for (const auto& [layer, x, y, gid] : cards) {
            // Cells are stored row by row from the top: (15,10) in a layer 71 wide is 10 x 71 + 15
            // = 725. Nothing checks the range, so callers must keep x and y inside the layer.
            if (layer == l) data[static_cast<std::size_t>(y * w + x)] = gid;
        }
        json += std::string(l ? "," : "") + "{\"type\":\"tilelayer\",\"name\":\"L" + std::to_string(l) +
                "\",\"width\":" + std::to_string(w) + ",\"height\":" + std::to_string(height) + ",\"data\":[";
        for (std::size_t i = 0; i < data.size(); ++i) json += (i ? "," : "") + std::to_string(data[i]);
        json += "]}";
    }
    return json + "]}";
}

std::vector<std::array<int, 4>> Row(int count, int gid = 1, int layer = 0, int y = 10) {
    std::vector<std::array<int, 4>> cards;
    for (int i = 0; i < count; ++i) cards.push_back({layer, 5 + 10 * (i % 7), y + 9 * (i / 7), gid});
    return cards;
}

const char* kFaces = R"({"normal":[
  {"name":"a","glyphName":"fa-a","glyph":"f001","shape":"circle","tile":"#111111","ink":"#ffffff"},
  {"name":"b","glyphName":"fa-b","glyph":"f002","shape":"square","tile":"#222222","ink":"#ffffff"},
  {"name":"c","glyphName":"fa-c","glyph":"f003","shape":"diamond","tile":"#333333","ink":"#ffffff"},
  {"name":"d","glyphName":"fa-d","glyph":"f004","shape":"hexagon","tile":"#444444","ink":"#ffffff"},
  {"name":"e","glyphName":"fa-e","glyph":"f005","shape":"triangle","tile":"#555555","ink":"#ffffff"}],
 "special":[
  {"id":100,"name":"s1","glyphName":"fa-s1","glyph":"f010","shape":"star","tile":"#aa0000","ink":"#000000"},
  {"id":101,"name":"s2","glyphName":"fa-s2","glyph":"f011","shape":"star","tile":"#00aa00","ink":"#000000"},
  {"id":102,"name":"s3","glyphName":"fa-s3","glyph":"f012","shape":"star","tile":"#0000aa","ink":"#000000"}]})";

// Gives each test a folder of its own, named after the test, and removes it afterwards. A folder
// left by an interrupted run is cleared first, since stray files would change the problem counts.
class LevelsCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("lw_levels_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "maps");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream closes before the function returns, so the check reads finished files. A
    // subfolder must exist already; SetUp makes maps.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Sets problems anew at each call rather than adding to it, so a test can reuse one variable
    // over several checks.
    std::string Check(const std::vector<fs::path>& paths, int& problems) {
        std::ostringstream out;
        problems = CheckLevelContent(paths, out).problems;
        return out.str();
    }
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path dir;
};

TEST(LevelsCheckShippedTest, ShippedContentIsClean) {
    // The shipped folder is found through this variable, and the test fails when it is not set.
    const char* source = std::getenv("LW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ostringstream out;
    auto report = CheckLevelContent({fs::path(source) / "assets" / "tilematch"}, out);
    EXPECT_EQ(report.problems, 0) << out.str();
    // A lower bound lets levels be added without touching the test, while the table count must
    // match exactly.
    EXPECT_GE(report.levels, 40);
    EXPECT_EQ(report.tables, 1);
    EXPECT_NE(out.str().find(": no problems"), std::string::npos);
}

TEST_F(LevelsCheckTest, ReportsEachMapProblemWithFileAndCell) {
    Write("maps/four.json", MapJson(71, 40, 1, Row(4)));
    auto gid13 = Row(3);
    // Index 3 of a card is its GID, so this changes the second card, the one at (15,10).
    gid13[1][3] = 13;
    Write("maps/gid.json", MapJson(71, 40, 1, gid13));
    auto grouped = Row(6);
    // The total of 6 is still a multiple of 3, so only the count per face group can catch this
    // map.
    grouped[0][3] = grouped[1][3] = 2;  // a face group of two cards
    Write("maps/group.json", MapJson(71, 40, 1, grouped));
    Write("maps/narrow.json", MapJson(60, 40, 1, Row(3)));
    // Three cards over two layers keep the card count right and leave the height of 2 rows as the
    // problem.
    Write("maps/short.json", MapJson(71, 2, 2, {{0, 5, 0, 1}, {0, 15, 0, 1}, {1, 25, 1, 1}}));
    Write("maps/sizes.json", MapJson(71, 40, 2, Row(3), 72));
    Write("maps/base64.json",
          R"({"layers":[{"type":"tilelayer","width":2,"height":1,"encoding":"base64","data":"AAAA"}]})");
    Write("maps/broken.json", "{\"layers\": [");
    int problems = 0;
    const std::string out = Check({dir}, problems);
    const std::string maps = (dir / "maps").string();
    const std::vector<std::string> expected = {
        maps + "/base64.json: layer 0 \"\": the layer is base64-encoded",
        maps + "/broken.json: not valid JSON",
        maps + "/four.json: 4 cards, not a multiple of 3 (remainder 1)",
        maps + "/gid.json: tile layer 0 \"L0\": tile (15,10) (data[725]) GID 13 is not a card tile (1 to 12)",
        maps + "/group.json: face group of GIDs 2 and 8 has 2 cards, not a multiple of 3",
        maps + "/narrow.json: tile layer 0 \"L0\" is 60 columns wide; the remove booster needs at least 66",
        maps + "/short.json: tile layer 0 \"L0\" has 2 rows; the remove booster needs at least 3",
        maps + "/sizes.json: tile layer 1 \"L1\" is 72x40, but tile layer 0 is 71x40",
    };
    for (const auto& line : expected)
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
    EXPECT_EQ(problems, static_cast<int>(Lines(out).size()) - 1);  // one line each, then the summary
    // rfind with position 0 tests whether the last line starts with this text. The count is 0
    // levels because the folder has no levels.json, and the 8 maps include the unreadable ones.
    EXPECT_EQ(Lines(out).back().rfind(
                  "levels check: " + std::to_string(problems) + " problems in 0 levels, 8 maps", 0),
              0u);
}

TEST_F(LevelsCheckTest, ChecksTableAgainstCatalogueAndDealsEveryMode) {
    Write("maps/a.json", MapJson(71, 40, 1, Row(12)));
    Write("maps/b1.json", MapJson(71, 40, 1, Row(18)));  // first of two: 3 faces, all special
    Write("maps/b2.json", MapJson(71, 40, 1, Row(24)));
    Write("levels.json", R"({"levels":[
        {"name":"a","miniLevel":["maps/a.json"]},
        {"name":"b","miniLevel":["maps/b1.json","maps/b2.json"]},
        {"name":"c","miniLevel":["maps/gone.json"]}]})");
    Write("QivoGameLevels.csv", "header\n1,1,true,4,4,4\n2,2,true,4,5,6\n7,3,true,1,1,1\n5,,true,4,6,8\n");
    Write("faces.json", kFaces);
    int problems = 0;
    const std::string out = Check({dir}, problems);
    const std::string table = (dir / "QivoGameLevels.csv").string();
    const std::vector<std::string> expected = {
        (dir / "levels.json").string() + ": levels[2] \"c\" names the missing map maps/gone.json",
        table + ":5: Column 1 (levelOrder) \"true\" is not a whole number. Line: 5,,true,4,6,8",
        table + ": row for level 7 names no catalogue level (the catalogue has levels 1 to 3)",
    };
    for (const auto& line : expected)
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
    EXPECT_EQ(problems, 3) << out;  // deals are not tried while a catalogue map is missing

    // With the missing map's level gone from the list and the two faulty rows gone from the table,
    // the check goes on to dealing.
    Write("levels.json", R"({"levels":[{"name":"a","miniLevel":["maps/a.json"]},
        {"name":"b","miniLevel":["maps/b1.json","maps/b2.json"]}]})");
    Write("QivoGameLevels.csv", "header\n1,1,true,4,4,4\n2,2,true,4,5,6\n");
    const std::string dealt = Check({dir}, problems);
    // Three faces at 3 cards each cover 9 of the 18 cards in b1.json, which leaves 9. The same
    // line is expected once per mode, and those three make up the whole problem count, so the
    // other maps deal without a problem.
    for (const char* mode : {"Easy", "Medium", "Hard"}) {
        EXPECT_NE(dealt.find((dir / "maps" / "b1.json").string() + ": level 2 sub-level 1 in mode " + mode +
                             " cannot be dealt: 9 cards are left without a face"),
                  std::string::npos)
            << dealt;
    }
    EXPECT_EQ(problems, 3) << dealt;

    // The table alone, as a file: its lines and rows are checked against its folder's catalogue.
    Write("QivoGameLevels.csv", "header\n3,1,true,4,4,4\n");
    const std::string tableOnly = Check({dir / "QivoGameLevels.csv"}, problems);
    // One problem means that the dealing problems of the last check do not come back here.
    EXPECT_EQ(problems, 1) << tableOnly;
    EXPECT_NE(tableOnly.find("row for level 3 names no catalogue level"), std::string::npos);
}

// A loop of links is no pass: what lies behind a link to a folder goes unchecked.
TEST_F(LevelsCheckTest, ALinkLoopIsAProblemNotAPass) {
    fs::create_directories(dir / "loop");
    fs::create_directory_symlink(dir / "loop", dir / "loop" / "again");          // back to its folder
    fs::create_directory_symlink(dir / "loop" / "self", dir / "loop" / "self");  // to itself
    int problems = 0;
    const std::string out = Check({dir / "loop"}, problems);
    // One problem for each link, and the check has to return at all, which following the loop
    // might prevent.
    EXPECT_EQ(problems, 2) << out;
    EXPECT_NE(out.find("again: a link to a folder, which levels check does not follow"), std::string::npos)
        << out;
    EXPECT_NE(out.find("self: a link to a folder"), std::string::npos) << out;
    EXPECT_EQ(out.find("no problems"), std::string::npos) << out;
    // Here the link is the path handed in, not something met inside a folder, and it must be
    // reported all the same.
    EXPECT_EQ(Check({dir / "loop" / "self"}, problems).find("no problems"), std::string::npos);
    EXPECT_EQ(problems, 1);
}

TEST_F(LevelsCheckTest, FolderWithoutTableIsCheckedAsMapsAlone) {
    Write("maps/a.json", MapJson(71, 40, 1, Row(12)));
    Write("levels.json", R"({"levels":[{"name":"a","miniLevel":["maps/a.json"]}]})");
    int problems = 0;
    // The map is given twice, once through its folder and once by name, yet the summary expects 1
    // map, so repeats are counted once. The one problem is the path that does not exist.
    const std::string out = Check({dir, dir / "maps" / "a.json", dir / "nothing-here"}, problems);
    EXPECT_EQ(problems, 1) << out;
    EXPECT_NE(out.find("nothing-here: no such file or folder"), std::string::npos);
    EXPECT_NE(out.find("in 1 level, 1 map, 0 level tables"), std::string::npos) << out;

    // Without the list the map is still checked, now belonging to no level, and that is not a
    // problem in itself.
    fs::remove(dir / "levels.json");
    EXPECT_NE(Check({dir}, problems).find("levels check: 0 levels, 1 map, 0 level tables: no problems"),
              std::string::npos);
    EXPECT_EQ(problems, 0);
}

TEST_F(LevelsCheckTest, NumbersBeyondADoubleAreReportedWithTheirFile) {
    Write("maps/a.json", MapJson(71, 40, 1, Row(12)));
    // A double ends near 1.8e308, so 1e999 cannot be held. It sits in a field that has nothing to
    // do with the cards, as does "x" in the list below, so the range check is not limited to the
    // fields a level needs.
    Write("maps/huge.json", "{\"compressionlevel\": 1e999, \"layers\": []}");
    Write("levels.json", R"({"levels":[{"name":"a","miniLevel":["maps/a.json"],"x":-1e999}]})");
    std::string faces = kFaces;
    faces.replace(faces.find("\"id\":100"), 9, "\"id\":1e400");
    Write("faces.json", faces);
    int problems = 0;
    const std::string out = Check({dir}, problems);
    for (const fs::path& file : {dir / "maps" / "huge.json", dir / "levels.json", dir / "faces.json"})
        EXPECT_NE(out.find(file.string() + ": a number is beyond the range of a double"), std::string::npos)
            << file << "\n---\n"
            << out;
    // A lower bound, because a file that cannot be read may lead to further problems elsewhere.
    EXPECT_GE(problems, 3);
}

TEST_F(LevelsCheckTest, CommandFailsOnProblems) {
    Write("maps/four.json", MapJson(71, 40, 1, Row(4)));
    std::ostringstream out;
    EXPECT_THROW(RunLevelsCheck({dir.string()}, out), CLI::RuntimeError);
    // Leaves an empty maps folder and no list, and the command must accept that: it fails on
    // problems, not on having nothing to check.
    fs::remove(dir / "maps" / "four.json");
    EXPECT_NO_THROW(RunLevelsCheck({dir.string()}, out));
}

}  // namespace
}  // namespace lw::tools
