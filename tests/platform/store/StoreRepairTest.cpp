// A store file that goes bad while the game runs (a damaged page, the file or its folder removed)
// is written again from the values in memory at the next save; a disk too full to open the store
// for writing still lets the saved game be played; a save never waits for another program's lock.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/base/LogCapture.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempDir.h"

namespace lw::store_repair {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// A store holding a few keys; with them, its file has the table on page 2 and the key index on
// page 3.
void WriteSmallStore(const fs::path& file) {
    // The store is local, so it is closed on return and callers start from a finished file.
    SqlitePreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetText("gameData", R"({"userMoney":{"m_value":5.0,"m_exp":3}})");
    store.SetFloat("f", 2.5f);
}

int KeyCount(const IPreferenceStore& store) {
    int n = 0;
    store.ForEachKey([&](const std::string&, PrefKind) { ++n; });
    return n;
}

TEST(StoreRepair, AFileThatGoesBadWhileOpenIsWrittenAgainFromTheGameInMemory) {
    struct Case {
        const char* name;
        // Runs while the store is open, between loading and the next save; each case uses the path
        // it needs.
        std::function<void(const fs::path& folder, const fs::path& file)> spoil;
        const char* notice;
        bool keptAside;
    };
    const Case cases[] = {
        {"4 KB of random bytes over the key index",
         [](const fs::path&, const fs::path& file) {
             std::string bytes = ReadFileBytes(file);
             // A fatal assertion leaves just this lambda, not the test. Three pages of 4096 bytes
             // are needed for the loop below to stay inside the file.
             ASSERT_GE(bytes.size(), 3u * 4096u);
             // The fixed seed gives the same damage on every run.
             std::mt19937 rng(23);
             // Page n starts at byte (n - 1) * 4096, so bytes 8192 to 12287 are page 3; the header
             // on page 1 and the table on page 2 stay intact.
             for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(rng());
             WriteFileBytes(file, bytes);
         },
         "the save file was damaged; it was kept as prefs.sqlite.corrupt-1 and a new one was written", true},
        {"the file removed", [](const fs::path&, const fs::path& file) { fs::remove(file); },
         "the save file was removed; a new one was written", false},
        {"the folder removed", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); },
         "the save folder was removed; it was made again and the game saved there", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path folder = dir / "data";
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.sqlite";
        WriteSmallStore(file);
        LogCapture log;
        {
            SqlitePreferenceStore store(file);
            ASSERT_EQ(KeyCount(store), 3);
            // On POSIX systems an open file outlives its name, so writes to a removed file can
            // succeed and still be lost. The store has to notice that the path is gone.
            c.spoil(folder, file);
            // One old key changes and one is new; `gameData` and `f` are left alone, so in the new
            // file they must come from the values already loaded.
            store.SetInt("a", 2);
            store.SetText("later", "x");
            EXPECT_NO_THROW(store.Flush());
            EXPECT_EQ(store.TakeNotice(), c.notice);
            EXPECT_EQ(store.TakeNotice(), std::nullopt) << "told once";
            store.SetInt("b", 3);
            store.Flush();  // the next saves go on into the new file
        }
        EXPECT_EQ(fs::exists(folder / "prefs.sqlite.corrupt-1"), c.keptAside);
        SqlitePreferenceStore reopened(file);
        EXPECT_EQ(reopened.MovedAsideTo(), std::nullopt);
        // Three keys from the start plus "later" and "b"; "a" was changed, not added.
        EXPECT_EQ(KeyCount(reopened), 5);
        EXPECT_EQ(reopened.FindInt("a"), 2);
        EXPECT_EQ(reopened.FindText("gameData"), R"({"userMoney":{"m_value":5.0,"m_exp":3}})");
        EXPECT_EQ(reopened.FindFloat("f"), 2.5f);
        EXPECT_EQ(reopened.FindText("later"), "x");
        EXPECT_EQ(reopened.FindInt("b"), 3);
    }
}

TEST(StoreRepair, AFolderThatCannotBeMadeAgainFailsTheSaveAndKeepsTheChanges) {
    TempDir dir;
    const fs::path folder = dir / "data";
    fs::create_directories(folder);
    WriteSmallStore(folder / "prefs.sqlite");
    LogCapture log;
    SqlitePreferenceStore store(folder / "prefs.sqlite");
    fs::remove_all(folder);
    // A plain file at the folder's path stops the folder from being made again, even for root,
    // whom permissions would not stop.
    WriteFileBytes(folder, "a file where the folder was");
    store.SetInt("a", 2);
    try {
        store.Flush();
        ADD_FAILURE() << "saved into a folder that is not there";
    } catch (const PreferenceStoreError& e) {
        EXPECT_EQ(e.Why(), "the save folder was removed");
    }
    // The failed save must leave the change pending, since the Flush below has no new SetInt
    // before it.
    EXPECT_TRUE(store.HasPendingWrites());
    fs::remove(folder);
    store.Flush();
    EXPECT_EQ(SqlitePreferenceStore(folder / "prefs.sqlite").FindInt("a"), 2);
}

// A child with no room to write: the store opens, its values load, and it cannot save.
TEST(StoreRepair, ADiskTooFullToOpenForWritingStillLoadsTheSave) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    WriteSmallStore(file);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Set before the store is opened, so the opening itself meets the limit; reading is not
        // affected by it.
        const rlimit limit{0, 0};  // no file may grow: not the journal, nor its index
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            SqlitePreferenceStore store(file);
            // The exit code tells the parent which step went wrong: 2 an unexpected exception, 3
            // wrong values, 4 no reason given, 5 another kind of failure, 6 a save that went
            // through; 0 is the expected refusal.
            if (store.FindInt("a") != 1 || KeyCount(store) != 3) ::_exit(3);
            if (!store.CannotSaveReason()) ::_exit(4);
            store.SetInt("a", 2);
            try {
                store.Flush();
            } catch (const PreferenceStoreError& e) {
                ::_exit(e.Failure() == StoreFailure::Full ? 0 : 5);
            }
            ::_exit(6);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Read without the limit: the file still holds 1, not the 2 set in the child.
    EXPECT_EQ(SqlitePreferenceStore(file).FindInt("a"), 1);
}

TEST(StoreRepair, ASaveThatMeetsALockFailsAtOnceReportingItAndWorksOnceTheLockIsGone) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    SqlitePreferenceStore store(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first statement that
    // needs it. SQLite connections lock each other out even within one process.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    double longest = 0.0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A new value each time gives every Flush something to write; the last one, 2, is what the
        // final check expects.
        store.SetInt("a", attempt);
        const auto start = std::chrono::steady_clock::now();
        try {
            store.Flush();
            ADD_FAILURE() << "saved through another process's lock";
        } catch (const PreferenceStoreError& e) {
            EXPECT_EQ(e.Failure(), StoreFailure::Locked);
            EXPECT_EQ(e.Why(), "another program is using the save file");
        }
        // The slowest attempt is kept, so a single save that waits is enough to fail the test.
        longest = std::max(longest,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    EXPECT_LT(longest, 0.05) << "a save waited for the lock";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No value is set again: the change left over from the failed attempts must be saved now, and
    // an exception here fails the test.
    store.Flush();
    EXPECT_EQ(SqlitePreferenceStore(file).FindInt("a"), 2);
}

}  // namespace
}  // namespace lw::store_repair
