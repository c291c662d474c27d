/*
 * Checks the puzzle's content, both as shipped and as small broken samples made on the spot. The
 * shipped folder goes through the same loading steps as in use: levels, then the level table
 * applied to them, then each map decoded, then the faces. The broken samples check that an error
 * names the file or entry at fault. The two loaders report differently: LevelRepository throws a
 * LevelContentError, while FaceCatalogue::Parse takes JSON text and returns a result with a list
 * of errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/LogCapture.h"
#include "tilematch/FaceCatalogue.h"
#include "tilematch/LevelRepository.h"
#include "tilematch/TiledMapReader.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// Without the environment variable the path is relative, so the test then has to run from the root
// of the source tree.
fs::path ShippedFolder() {
    const char* source = std::getenv("LW_SOURCE_DIR");
    return fs::path(source ? source : ".") / "assets" / "tilematch";
}

TEST(ShippedContentTest, LoadsEveryLevelAndFace) {
    LevelRepository repo(ShippedFolder());
    LevelsScriptableWrapper catalogue = repo.LoadCatalogue();
    // Capturing starts after the levels are loaded, so the count covers only what applying the
    // table logs as an error.
    LogCapture log;
    catalogue.UpdateRCData(repo.LoadLevelTable());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Lower bounds, here and for the faces, so that new content can be added without touching the
    // test.
    ASSERT_GE(catalogue.levels.size(), 40u);
    int twoSubLevels = 0;
    for (const LevelData* level : catalogue.levels) {
        twoSubLevels += level->miniLevel.size() == 2;
        for (const TextAsset& map : level->miniLevel) {
            // A map that cannot be decoded throws, and gtest reports the exception as a failure of
            // this test.
            TiledMap decoded = TiledMapReader::ReadOrThrow(map.text, map.name);
            // Cards leave the board in threes, so a map with a remainder could never be cleared.
            EXPECT_EQ(decoded.CardCount() % 3, 0) << map.name;
        }
    }
    EXPECT_GT(twoSubLevels, 0);

    SpriteScriptableWrapper faces = repo.LoadFaces();
    EXPECT_GE(faces.sprites.size(), 24u);
    EXPECT_GE(faces.specialCards.size(), 3u);
}

TEST(LevelRepositoryTest, MissingPiecesNameTheFile) {
    const fs::path dir = fs::temp_directory_path() / "lw_levels_repo_test";
    // Removes what an interrupted earlier run may have left; a leftover levels.json would spoil
    // the checks that expect an empty folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    LevelRepository repo(dir);
    // Turns the outcome into text. A load that does not throw yields "no error", which holds none
    // of the expected fragments, so the check fails with no special case; exceptions of another
    // type pass through and fail the test.
    auto message = [](auto&& load) -> std::string {
        try {
            load();
        } catch (const LevelContentError& e) {
            return e.what();
        }
        return "no error";
    };
    // The folder is filled step by step, so the order of the checks matters: first it is empty,
    // then it has a level list pointing to an absent map, then a list whose level has no maps.
    EXPECT_NE(message([&] { repo.LoadLevelTableText(); }).find("\"QivoGameLevels\" is missing"),
              std::string::npos);
    EXPECT_NE(message([&] { repo.LoadCatalogue(); }).find("levels.json: cannot be read"), std::string::npos);
    // The unnamed stream is destroyed at the end of the statement, which closes and flushes the
    // file before the next line reads it. The later write to the same name replaces the content.
    std::ofstream(dir / "levels.json") << R"({"levels":[{"name":"one","miniLevel":["maps/gone.json"]}]})";
    EXPECT_NE(message([&] { repo.LoadCatalogue(); }).find("gone.json: cannot be read"), std::string::npos);
    std::ofstream(dir / "levels.json") << R"({"levels":[{"name":"one","miniLevel":[]}]})";
    EXPECT_NE(message([&] { repo.LoadCatalogue(); }).find("levels[0]: \"miniLevel\" must list"),
              std::string::npos);
    fs::remove_all(dir);
}

TEST(FaceCatalogueTest, RefusesFacesTellingThemselvesApartByColourOnly) {
    // Builds one face entry as JSON text. The extra part is pasted in as it is before the closing
    // brace, so it has to bring its own leading comma.
    auto face = [](const char* name, const char* glyph, const char* shape, const char* tile,
                   const char* extra = "") {
        return std::string("{\"name\":\"") + name + "\",\"glyphName\":\"fa-" + name + "\",\"glyph\":\"" +
               glyph + "\",\"shape\":\"" + shape + "\",\"tile\":\"" + tile + "\",\"ink\":\"#ffffff\"" +
               extra + "}";
    };
    // Both normal faces are circles, which is allowed because their tile colours differ; it is the
    // pair of shape and colour that may not repeat.
    const std::string good = "{\"normal\":[" + face("a", "f001", "circle", "#112233") + "," +
                             face("b", "f002", "circle", "#445566") + "],\"special\":[" +
                             face("s", "f003", "star", "#ffcc00", ",\"id\":2") + "]}";
    auto ok = FaceCatalogue::Parse(good, "faces.json");
    // The streamed message is evaluated only when the check fails, so front() is not called on the
    // empty error list of a good result.
    ASSERT_TRUE(ok.ok()) << ok.errors.front();
    ASSERT_EQ(ok.faces.specialCards.size(), 1u);
    EXPECT_EQ(ok.faces.specialCards[0].id, 2);
    EXPECT_EQ(ok.faces.specialCards[0].sprite->name, "s");
    // A colour of six digits gets full opacity: "#445566" becomes 44, 55, 66 and FF.
    EXPECT_EQ(ok.faces.sprites[1].tile, (FaceColor{0x44, 0x55, 0x66, 0xFF}));

    struct Case {
        std::string normal, special;
        const char* fragment;
    };
    // Each case has a single defect. The first repeats the glyph under different shapes, the
    // second repeats shape and colour under different glyphs, so neither rule can stand in for the
    // other.
    const Case cases[] = {
        {face("a", "f001", "circle", "#112233") + "," + face("b", "f001", "square", "#112233"), "",
         "repeats the glyph"},
        {face("a", "f001", "circle", "#112233") + "," + face("b", "f002", "circle", "#112233"), "",
         "repeats the shape and tile colour"},
        {face("a", "f001", "blob", "#112233"), "", "not a known shape"},
        {face("a", "f001", "circle", "red"), "", "\"tile\" must be a colour"},
        {face("a", "xyz", "circle", "#112233"), "", "not a hexadecimal code point"},
        {face("a", "f001", "circle", "#112233"), face("s", "f003", "star", "#ffcc00", ",\"id\":0"),
         "\"id\" must be a whole number of at least 1"},
    };
    for (const auto& c : cases) {
        auto result =
            FaceCatalogue::Parse("{\"normal\":[" + c.normal + "],\"special\":[" + c.special + "]}", "f.json");
        ASSERT_FALSE(result.ok()) << c.fragment;
        // Only the first error is compared, so the planted defect must be the first thing
        // reported.
        EXPECT_NE(result.errors.front().find(c.fragment), std::string::npos) << result.errors.front();
    }
    EXPECT_FALSE(FaceCatalogue::Parse("{\"normal\":[]}", "f.json").ok());
}

// "picture" names the face's sprite; left out, the face draws "face_" + its name; an empty or
// non-text picture, or two faces drawing the same sprite (a default included), are errors.
TEST(FaceCatalogueTest, ThePictureKeyNamesTheSpriteOrDefaultsToTheFacesName) {
    // The two arguments are raw pieces of JSON added to pear and plum, each with its leading
    // comma; an empty one leaves the key out. Glyphs and tile colours differ, so the picture is
    // the only thing that can clash.
    auto catalogue = [](const std::string& a, const std::string& b) {
        auto face = [](const std::string& name, const std::string& glyph, const std::string& tile,
                       const std::string& picture) {
            return "{\"name\":\"" + name + "\",\"glyphName\":\"fa-" + name + "\",\"glyph\":\"" + glyph +
                   "\",\"shape\":\"circle\",\"tile\":\"" + tile + "\",\"ink\":\"#ffffff\"" + picture + "}";
        };
        return "{\"normal\":[" + face("pear", "f001", "#112233", a) + "," +
               face("plum", "f002", "#445566", b) + "],\"special\":[]}";
    };
    const auto ok = FaceCatalogue::Parse(catalogue(",\"picture\":\"fruit_pear\"", ""), "faces.json");
    ASSERT_TRUE(ok.ok()) << ok.errors.front();
    EXPECT_EQ(ok.faces.sprites[0].PictureName(), "fruit_pear");
    EXPECT_EQ(ok.faces.sprites[1].PictureName(), "face_plum");

    struct Case {
        std::string pear, plum;
        const char* fragment;
    };
    // In the last case pear has no key and so draws "face_pear", which plum then names outright.
    // The clash is found between the resulting names, and the later face is the one blamed.
    const Case cases[] = {
        {",\"picture\":\"\"", "", "normal[0]: \"picture\" must be a non-empty text"},
        {"", ",\"picture\":7", "normal[1]: \"picture\" must be a non-empty text"},
        {",\"picture\":\"fruit\"", ",\"picture\":\"fruit\"", "\"plum\" repeats the picture"},
        {"", ",\"picture\":\"face_pear\"", "\"plum\" repeats the picture"},
    };
    for (const Case& c : cases) {
        const auto result = FaceCatalogue::Parse(catalogue(c.pear, c.plum), "faces.json");
        ASSERT_FALSE(result.ok()) << c.fragment;
        EXPECT_NE(result.errors.front().find(c.fragment), std::string::npos) << result.errors.front();
    }
}

}  // namespace
}  // namespace lw
