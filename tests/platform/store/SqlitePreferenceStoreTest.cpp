/*
 * Exercises the preference store against real SQLite files in temporary folders. A test writes
 * through one store, then judges the result through a reopened store or a second read-only
 * connection, because the writing store also shows changes that have not reached the file. Changes
 * gather in memory until Flush or the destructor commits them, so the block scopes matter: closing
 * one is often what puts the data on disk. Other tests bypass the store, with raw bytes or plain
 * SQL, to produce files it would not write itself, and check what it keeps, moves aside or
 * refuses.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/store/TempDir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// What a fresh read-only connection finds in the file: key -> "kind:value".
std::map<std::string, std::string> FileContents(const fs::path& file) {
    // Opening a second connection works while the caller's own store is still open, and it shows
    // committed data only. That lets a test compare the file with what the writer sees.
    SqlitePreferenceStore store(file, SqlitePreferenceStore::Mode::ReadOnly);
    std::map<std::string, std::string> contents;
    store.ForEachKey([&](const std::string& key, PrefKind kind) {
        std::string value;
        // Each lookup asks for the kind just reported, so the dereferenced optional holds a value;
        // asking for another kind would yield nullopt. std::to_string prints floats with six
        // decimals, so 0.5 appears as "0.500000" in expectations.
        if (kind == PrefKind::Int) value = std::to_string(*store.FindInt(key));
        if (kind == PrefKind::Float) value = std::to_string(*store.FindFloat(key));
        if (kind == PrefKind::Text) value = *store.FindText(key);
        contents[key] = std::string(PrefKindName(kind)) + ":" + value;
    });
    return contents;
}

// Changes the file through a plain SQLite connection, so the store's own checks and pending writes
// play no part. A failed ASSERT returns from this helper only; the calling test carries on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqlitePreferenceStoreTest, ValuesAndKindsSurviveReopening) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // The explicit length keeps all three bytes; without it the string would end at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    {
        SqlitePreferenceStore store(file);
        EXPECT_TRUE(fs::exists(file));
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetFloat("speed", 10.3f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetText("empty", "");
        store.SetText("nul", withNul);
        store.SetText("gameData", R"({"userMoney":{"m_value":0.5,"m_exp":3}})");
        store.SetText("k\xc3\xa9y", "\xc3\xbc");
        // The same key is written under two kinds before a single flush. The later text must
        // replace the integer entirely, so FindInt finds nothing afterwards instead of a stale 1.
        store.SetInt("replaced", 1);
        store.SetText("replaced", "now text");
        store.Flush();
    }
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.FindInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.FindInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.FindFloat("speed"), 10.3f);
    // NaN is unequal even to itself, so equality cannot be used here. The fallback 0 is not NaN,
    // which makes a missing key fail the check too.
    EXPECT_TRUE(std::isnan(store.FindFloat("nan").value_or(0)));
    EXPECT_EQ(store.FindFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.FindText("empty"), "");
    EXPECT_EQ(store.FindText("nul"), withNul);
    EXPECT_EQ(store.FindText("gameData"), R"({"userMoney":{"m_value":0.5,"m_exp":3}})");
    EXPECT_EQ(store.FindText("k\xc3\xa9y"), "\xc3\xbc");
    EXPECT_EQ(store.KindOf("replaced"), PrefKind::Text);
    EXPECT_EQ(store.FindInt("replaced"), std::nullopt);

    std::vector<std::string> keys;
    store.ForEachKey([&](const std::string& key, PrefKind) { keys.push_back(key); });
    // Comparing vectors also pins the visiting order, ascending by key. FileContents could not
    // show this, since its map sorts the keys itself.
    EXPECT_EQ(keys, (std::vector<std::string>{"empty", "gameData", "inf", "k\xc3\xa9y", "max", "min", "nan",
                                              "nul", "replaced", "speed"}));
}

TEST(SqlitePreferenceStoreTest, PendingWritesReachTheFileOnlyAtFlush) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    SqlitePreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("c", 3);
    store.Flush();
    EXPECT_FALSE(store.HasPendingWrites());

    store.SetInt("a", 2);
    store.SetText("b", "new");
    store.DeleteKey("c");
    // Deleting a key that does not exist must neither make the flush fail nor leave a trace in the
    // file.
    store.DeleteKey("never there");
    // The writer reads its own writes at once...
    EXPECT_EQ(store.FindInt("a"), 2);
    EXPECT_EQ(store.FindText("b"), "new");
    EXPECT_FALSE(store.HasKey("c"));
    // ...another connection still sees the last flushed state.
    using Contents = std::map<std::string, std::string>;
    // The overwrite, the new key and the deletion are all still pending, so the file holds the
    // first flush unchanged: a is 1 and c is present.
    EXPECT_EQ(FileContents(file), (Contents{{"a", "int:1"}, {"c", "int:3"}}));

    store.Flush();
    EXPECT_EQ(FileContents(file), (Contents{{"a", "int:2"}, {"b", "text:new"}}));
}

TEST(SqlitePreferenceStoreTest, DeleteAllClearsTheFileAtFlushKeepingLaterWrites) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    using Contents = std::map<std::string, std::string>;
    {
        SqlitePreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetText("b", "x");
        store.Flush();

        store.DeleteAll();
        // Written after the clear, so the flush has to empty the table first and then add this
        // row; the reverse order would lose it. The key is ordinary data that happens to share the
        // method's name.
        store.SetInt("DeleteAll", 1);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(FileContents(file), (Contents{{"a", "int:1"}, {"b", "text:x"}}));
        store.Flush();
        EXPECT_EQ(FileContents(file), (Contents{{"DeleteAll", "int:1"}}));

        store.SetFloat("late", 0.5f);  // left for the destructor to flush
    }
    EXPECT_EQ(FileContents(file), (Contents{{"DeleteAll", "int:1"}, {"late", "float:0.500000"}}));
}

TEST(SqlitePreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"not a database", [](const fs::path& f) { WriteFileBytes(f, std::string(3000, 'x')); }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 // The inner block closes the store, which flushes it, before the file's bytes are
                 // read back. The 300 values of 200 bytes come to 60,000 bytes, well past the size
                 // asserted below.
                 SqlitePreferenceStore store(f);
                 for (int i = 0; i < 300; ++i)
                     store.SetText("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadFileBytes(f);
             ASSERT_GT(bytes.size(), 20000u);
             // Starting at byte 4096 leaves the SQLite header at the front intact, so the file
             // still looks like a database and the damage lies further in. The first case covers a
             // file with no valid header.
             for (std::size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = '\x5a';
             WriteFileBytes(f, bytes);
         }},
        {"a foreign table",
         [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (name TEXT, size REAL);"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite";
        c.spoil(file);
        // Taken before the store opens, because opening moves the file away; the copy set aside
        // must match these bytes exactly.
        const std::string spoiled = ReadFileBytes(file);

        LogCapture log;
        {
            SqlitePreferenceStore store(file);
            EXPECT_EQ(store.MovedAsideTo(), dir / "prefs.sqlite.corrupt-1");
            EXPECT_TRUE(ReadFileBytes(dir / "prefs.sqlite.corrupt-1") == spoiled);
            EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
            int keys = 0;
            store.ForEachKey([&](const std::string&, PrefKind) { ++keys; });
            EXPECT_EQ(keys, 0);
            store.SetInt("fresh", 1);
        }
        // The replacement must be a normal store: it opens without another move and holds the
        // value that the previous destructor flushed.
        SqlitePreferenceStore reopened(file);
        EXPECT_EQ(reopened.MovedAsideTo(), std::nullopt);
        EXPECT_EQ(reopened.FindInt("fresh"), 1);
    }
}

TEST(SqlitePreferenceStoreTest, EachUnreadableFileGetsItsOwnName) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    LogCapture log;
    WriteFileBytes(file, "first bad file, long enough to be taken for a database header......");
    { SqlitePreferenceStore store(file); }
    // Overwrites the fresh database that the first open left under the original name. As corrupt-1
    // is already taken, this file must become corrupt-2 and leave the earlier one as it was.
    WriteFileBytes(file, "second bad file, long enough to be taken for a database header.....");
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.MovedAsideTo(), dir / "prefs.sqlite.corrupt-2");
    EXPECT_EQ(ReadFileBytes(dir / "prefs.sqlite.corrupt-1").substr(0, 5), "first");
}

TEST(SqlitePreferenceStoreTest, EmptyFileIsAnEmptyStore) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // SQLite treats a zero-length file as a new, empty database, so this is not corruption and
    // nothing is moved aside.
    WriteFileBytes(file, "");
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.MovedAsideTo(), std::nullopt);
    store.SetInt("a", 1);
    store.Flush();
    EXPECT_EQ(FileContents(file).size(), 1u);
}

TEST(SqlitePreferenceStoreTest, ReadOnlyNeverChangesTheFile) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    WriteFileBytes(file, std::string(3000, 'x'));
    try {
        // In this mode an unreadable file raises an error instead of being renamed and replaced,
        // so both the bytes and the folder stay as they were.
        SqlitePreferenceStore store(file, SqlitePreferenceStore::Mode::ReadOnly);
        ADD_FAILURE() << "opened a corrupt file";
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ReadFileBytes(file) == std::string(3000, 'x'));
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt-1"));

    const fs::path good = dir / "good.sqlite";
    { SqlitePreferenceStore(good).SetInt("a", 1); }
    SqlitePreferenceStore reader(good, SqlitePreferenceStore::Mode::ReadOnly);
    // The change is accepted in memory; the refusal comes only when Flush tries to write it.
    reader.SetInt("a", 2);
    EXPECT_THROW(reader.Flush(), PreferenceStoreError);
}

TEST(SqlitePreferenceStoreTest, AFailedFlushKeepsItsChangesForTheNextOne) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    SqlitePreferenceStore store(file);
    store.SetInt("a", 1);
    store.Flush();
    store.SetInt("a", 2);
    // Discards the pending a = 2 as well as the stored a = 1, so only b, set afterwards, should
    // remain in the end.
    store.DeleteAll();
    store.SetText("b", "x");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing any data, so the store's
    // flush cannot get it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        store.Flush();
        ADD_FAILURE() << "flushed while another process held the write lock";
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(store.HasPendingWrites());
    // Releases the lock; while it is held, the retry below would fail as well.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.Flush();
    using Contents = std::map<std::string, std::string>;
    // Had the failed flush forgotten the pending clear, a = 1 would still be here beside b.
    EXPECT_EQ(FileContents(file), (Contents{{"b", "text:x"}}));
}

TEST(SqlitePreferenceStoreTest, AFileThatCannotBeCreatedFailsNamingIt) {
    TempDir dir;
    // The parent folder is missing, and SQLite creates files but not folders.
    const fs::path file = dir / "no such folder" / "prefs.sqlite";
    try {
        SqlitePreferenceStore store(file);
        ADD_FAILURE() << "opened " << file;
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

// A value beyond what the store loads is neither loaded nor lost: the file is copied aside whole
// and the row dropped, so the next start does not meet it again.
TEST(SqlitePreferenceStoreTest, AnOversizedValueIsKeptInACopyAndNotLoaded) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        SqlitePreferenceStore store(file);
        store.SetText("gameData", "{}");
        store.SetText("gameMissionData", "{}");
        store.SetInt("count", 3);
        store.Flush();
    }
    // Plain SQL puts a value of 9,437,184 bytes into an existing row.
    RunSql(file, "UPDATE prefs SET value = zeroblob(9 * 1024 * 1024) WHERE key = 'gameMissionData'");
    {
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.FindText("gameData"), "{}");
        EXPECT_EQ(store.FindInt("count"), 3);
        EXPECT_FALSE(store.HasKey("gameMissionData"));
        EXPECT_EQ(store.SkippedKeys(), std::vector<std::string>{"gameMissionData"});
    }
    SqlitePreferenceStore copy(dir / "prefs.sqlite.oversized-1", SqlitePreferenceStore::Mode::ReadOnly);
    // A read-only open skips the oversized value too but leaves its row in place, so the copy
    // keeps the data.
    EXPECT_EQ(copy.SkippedKeys(), std::vector<std::string>{"gameMissionData"});  // still there, not loaded
    SqlitePreferenceStore again(file);
    EXPECT_TRUE(again.SkippedKeys().empty());
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.oversized-2"));
}

// A text row holding NULL or a number (written by another program) reads as text, so the game
// sees a record it cannot read and keeps it aside instead of writing over a key it never saw.
TEST(SqlitePreferenceStoreTest, ATextRowOfAnotherTypeReadsAsItsText) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        SqlitePreferenceStore store(file);
        store.SetText("gameData", "{}");
        store.SetText("gameMissionData", "{}");
        store.SetText("ordreStatus", "{}");
        store.Flush();
    }
    // Only the value column is changed, so these rows still count as text entries. NULL must come
    // back as an empty string, not as a missing key, and the numbers as "42" and "2.5".
    RunSql(file, "UPDATE prefs SET value = NULL WHERE key = 'gameData'");
    RunSql(file, "UPDATE prefs SET value = 42 WHERE key = 'gameMissionData'");
    RunSql(file, "UPDATE prefs SET value = 2.5 WHERE key = 'ordreStatus'");
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.FindText("gameData"), "");
    EXPECT_EQ(store.FindText("gameMissionData"), "42");
    EXPECT_EQ(store.FindText("ordreStatus"), "2.5");
    EXPECT_TRUE(store.SkippedKeys().empty());
}

}  // namespace
}  // namespace lw
