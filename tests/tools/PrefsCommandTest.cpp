/*
 * Runs the preference dump on temporary folders and checks what it prints and what it leaves
 * behind. RunPrefsDump reads prefs.sqlite in the given folder and writes one JSON array, ordered
 * by key, to its first stream. Input it cannot use is reported on the second stream and ends in a
 * CLI::RuntimeError with exit code 2. The tests also compare the folder's contents, since dumping
 * must not create or change files.
 */
#include "tools/commands/PrefsCommand.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempDir.h"

namespace lw::tools {
namespace {

namespace fs = std::filesystem;

// A set gives the names a fixed order, as directory_iterator promises none. Only names are
// compared, not contents.
std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

void FillStore(const fs::path& dir) {
    // The store is a local, so it is closed again before the caller runs the dump on the same
    // file.
    SqlitePreferenceStore store(dir / "prefs.sqlite");
    // This is text that happens to be JSON, so the dump must print it as one quoted string and not
    // as a nested object.
    store.SetText("gameData", R"({"userMoney":{"m_value":0.5,"m_exp":3}})");
    store.SetInt("PRESTIGE_INDEX", 2);
    // 10.3f widened to double is about 10.3000002, yet the dump has to show the short form 10.3.
    store.SetFloat("speed", 10.3f);
    // JSON has no way to write NaN, so this value is expected as null.
    store.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
}

TEST(PrefsCommandTest, DumpsEveryKeyInOrderWithoutTouchingTheFolder) {
    test::TempDir dir;
    FillStore(dir.Path());
    const auto before = FilesIn(dir.Path());

    std::ostringstream out;
    std::ostringstream err;
    RunPrefsDump(dir.Path().string(), out, err);
    // Keys sort by byte value, which puts the capitals of PRESTIGE_INDEX before the lower-case
    // keys.
    EXPECT_EQ(out.str(), R"([
  {
    "key": "PRESTIGE_INDEX",
    "kind": "int",
    "value": 2
  },
  {
    "key": "broken",
    "kind": "float",
    "value": null
  },
  {
    "key": "gameData",
    "kind": "text",
    "value": "{\"userMoney\":{\"m_value\":0.5,\"m_exp\":3}}"
  },
  {
    "key": "speed",
    "kind": "float",
    "value": 10.3
  }
]
)");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(FilesIn(dir.Path()), before);
}

TEST(PrefsCommandTest, InvalidUtf8IsEscapedAndAnUnreadableRowIsNamed) {
    test::TempDir dir;
    {
        // The inner block closes this store before the file is opened again through SQLite itself.
        SqlitePreferenceStore store(dir / "prefs.sqlite");
        // c3 a9 is valid UTF-8, ff can never occur in it, and ed a0 80 would encode a surrogate,
        // which UTF-8 forbids. The single backslash checks that real backslashes can be told from
        // escapes.
        const char bytes[] = "caf\xc3\xa9 \xff\\x \xed\xa0\x80";
        store.SetText("bytes", std::string(bytes, sizeof bytes - 1));  // é, a stray byte, a surrogate
        store.SetText(std::string("key\xfe", 4), "fine");
        store.SetInt("count", 3);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").string().c_str(), &db), SQLITE_OK);
    // An int row holding text: not a row the game could have written.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('broken', 0, 'abc')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::ostringstream out;
    std::ostringstream err;
    RunPrefsDump(dir.Path().string(), out, err);
    const auto dump = nlohmann::json::parse(out.str());
    // The unreadable row keeps its place in the key order, with an error instead of a value, and
    // does not stop the other rows.
    ASSERT_EQ(dump.size(), 4u) << out.str();
    EXPECT_EQ(dump[0]["key"], "broken");
    EXPECT_NE(dump[0]["error"].get<std::string>().find("cannot be read"), std::string::npos);
    // Valid characters stay as they are, each invalid byte becomes \x with two hex digits, and the
    // original backslash is doubled.
    EXPECT_EQ(dump[1]["value"], "caf\u00e9 \\xff\\\\x \\xed\\xa0\\x80");
    EXPECT_EQ(dump[1]["valueEscaped"], true);
    EXPECT_EQ(dump[2]["key"], "count");
    // The marker appears only on rows where something was escaped.
    EXPECT_FALSE(dump[2].contains("valueEscaped"));
    EXPECT_EQ(dump[3]["key"], "key\\xfe");
    EXPECT_EQ(dump[3]["keyEscaped"], true);
    EXPECT_EQ(dump[3]["value"], "fine");
    EXPECT_EQ(err.str(), "");
}

TEST(PrefsCommandTest, AFolderWithoutAStoreDumpsEmptyAndCreatesNothing) {
    test::TempDir dir;
    // One folder exists but is empty, the other does not exist at all. Both count as having no
    // preferences.
    for (const fs::path& folder : {dir.Path(), dir / "missing"}) {
        std::ostringstream out;
        std::ostringstream err;
        RunPrefsDump(folder.string(), out, err);
        EXPECT_EQ(out.str(), "[]\n");
    }
    // SQLite creates a missing database file when opened with its default flags, so this would
    // show such a file as well as a newly made "missing" folder.
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

TEST(PrefsCommandTest, BadInputReportsOnStderrAndExitsWithTwo) {
    test::TempDir dir;
    fs::create_directory(dir / "corrupt");
    // Long enough to be read as a database, but without the header every SQLite file starts with.
    test::WriteFileBytes(dir / "corrupt" / "prefs.sqlite", std::string(2000, '#'));
    test::WriteFileBytes(dir / "plain file", "x");
    struct Case {
        fs::path dataDir;
        std::string messagePart;
    };
    const Case cases[] = {
        {dir / "corrupt", (dir / "corrupt" / "prefs.sqlite").string()},
        {dir / "plain file", "is not a folder"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        try {
            RunPrefsDump(c.dataDir.string(), out, err);
            // Reached only if the dump returns normally, which would otherwise let the case pass
            // without its exit code being checked.
            ADD_FAILURE() << "no error for " << c.dataDir;
        } catch (const CLI::RuntimeError& e) {
            EXPECT_EQ(e.get_exit_code(), 2);
        }
        EXPECT_NE(err.str().find(c.messagePart), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    // Compared inside EXPECT_TRUE, so a failure does not print 2000 bytes.
    EXPECT_TRUE(test::ReadFileBytes(dir / "corrupt" / "prefs.sqlite") == std::string(2000, '#'));
}

TEST(PrefsCommandTest, CommandLineReachesTheDump) {
    test::TempDir dir;
    FillStore(dir.Path());
    CLI::App app;
    AddPrefsCommands(app);
    const std::string folder = dir.Path().string();
    // The first entry stands for the program name, which the parser skips. The last one points
    // into folder, which therefore has to live until parse returns.
    const char* argv[] = {"loomworks-tool", "prefs", "dump", "--data-dir", folder.c_str()};
    // Parsing also runs the command, which prints to the real standard output, so the capture has
    // to begin before it.
    testing::internal::CaptureStdout();
    app.parse(5, argv);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(R"("key": "PRESTIGE_INDEX")"), std::string::npos) << printed;
}

}  // namespace
}  // namespace lw::tools
