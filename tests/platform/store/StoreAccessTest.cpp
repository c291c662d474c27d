// Stores this user may not read or write, a second game on one data folder, locks and full disks.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/LogCapture.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempDir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;

// Runs `check` in a child process as a user without special rights (root reads and writes any
// file, so the child of a root test becomes "nobody"); true when it returned true.
bool AsPlainUser(const std::function<bool()>& check) {
    // The child works on a copy of this process's memory, so `check` answers through its return
    // value; a gtest expectation that failed in there would not reach the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once root's user id is given up, the process may no longer change
        // its group. Exit code 3 keeps `check` from running with root's rights when either call
        // fails.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        bool ok = false;
        // An exception must not leave this block, or the child would go on running its copy of the
        // parent's test.
        try {
            ok = check();
        } catch (...) {
            ok = false;
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code and counts as false, like codes 1 and 3.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder the plain user may enter and write, holding a store with a = 1.
struct StoreFolder {
    // Declared before `file`, whose initialiser uses it: members are initialised in declaration
    // order.
    TempDir dir;
    fs::path file = dir / "prefs.sqlite";
    StoreFolder() {
        fs::permissions(dir.Path(), fs::perms::all);
        SqlitePreferenceStore store(file);
        store.SetInt("a", 1);
    }
    void Mode(const fs::path& path, fs::perms perms) const { fs::permissions(path, perms); }
};

TEST(StoreAccess, AStoreThisUserMayNotReadIsLeftUntouchedWithAMessageNamingIt) {
    StoreFolder folder;
    const std::string before = ReadFileBytes(folder.file);
    folder.Mode(folder.file, fs::perms::none);
    EXPECT_TRUE(AsPlainUser([&] {
        try {
            SqlitePreferenceStore store(folder.file);
        } catch (const PreferenceStoreError& e) {
            const std::string message = e.what();
            // The child answers with one bool, so a wrong failure kind, a missing path and a
            // missing phrase all look the same to the parent.
            return e.Failure() == StoreFailure::Permission &&
                   message.find(folder.file.string()) != std::string::npos &&
                   message.find("left as it is") != std::string::npos;
        }
        return false;
    }));
    // For an ordinary user the owner lost the right to read too, so it comes back before the bytes
    // are compared.
    folder.Mode(folder.file, fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(folder.file), before);
    EXPECT_FALSE(fs::exists(folder.dir / "prefs.sqlite.corrupt-1")) << "moved aside as if corrupt";
}

TEST(StoreAccess, AReadOnlyStoreLoadsAndTheGameRunsWithoutSaving) {
    struct Case {
        const char* name;
        bool folderReadOnly;
        const char* reason;
    };
    for (const Case c : {Case{"read-only file", false, "the save file is read-only"},
                         Case{"read-only folder", true, "the save folder is read-only"}}) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        const std::string before = ReadFileBytes(folder.file);
        if (c.folderReadOnly) {
            // The file stays writable here, so the reason must come from the folder: SQLite
            // creates its journal beside the database and cannot do so there.
            folder.Mode(folder.file, fs::perms::all);
            folder.Mode(folder.dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::others_read | fs::perms::others_exec |
                                               fs::perms::group_read | fs::perms::group_exec);
        } else {
            folder.Mode(folder.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        EXPECT_TRUE(AsPlainUser([&] {
            SqlitePreferenceStore store(folder.file);
            if (store.FindInt("a") != 1 || store.CannotSaveReason() != c.reason) return false;
            // Setting a value must still work. The refusal belongs to Flush; an exception from
            // this line would make the child answer false.
            store.SetInt("a", 2);
            try {
                store.Flush();
            } catch (const PreferenceStoreError& e) {
                return e.Failure() == StoreFailure::ReadOnly && e.Why() == c.reason;
            }
            return false;
        }));
        folder.Mode(folder.dir.Path(), fs::perms::all);
        folder.Mode(folder.file, fs::perms::all);
        EXPECT_EQ(ReadFileBytes(folder.file), before);
    }
}

TEST(StoreAccess, OneGamePerDataFolder) {
    TempDir dir;
    {
        DataFolderLock first(dir.Path());
        EXPECT_TRUE(first.Held());
        // Both locks are taken in one process and must still conflict. POSIX record locks made
        // with fcntl belong to the process and would let the second one through.
        try {
            DataFolderLock second(dir.Path());
            ADD_FAILURE() << "two games hold one data folder";
        } catch (const DataFolderBusy& e) {
            EXPECT_NE(std::string(e.what()).find(dir.Path().string()), std::string::npos) << e.what();
        }
    }
    DataFolderLock again(dir.Path());  // released with the first game
    EXPECT_TRUE(again.Held());
}

// A folder this user may not write cannot hold the lock file: the folder itself is locked.
TEST(StoreAccess, OneGamePerReadOnlyDataFolderToo) {
    StoreFolder folder;
    folder.Mode(folder.dir.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    EXPECT_TRUE(AsPlainUser([&] {
        DataFolderLock first(folder.dir.Path());
        // The missing lock file shows that the lock was taken on the folder itself.
        if (!first.Held() || fs::exists(folder.dir / kDataFolderLockName)) return false;
        try {
            DataFolderLock second(folder.dir.Path());
        } catch (const DataFolderBusy& e) {
            return std::string(e.what()).find("(it holds a lock on the folder)") != std::string::npos;
        }
        return false;
    }));
    folder.Mode(folder.dir.Path(), fs::perms::all);
}

TEST(StoreAccess, AWritePastTheFileSizeLimitFailsAsAFullDisk) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    { SqlitePreferenceStore(file).SetInt("a", 1); }
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal kills a process that writes past the limit; ignored, it lets the
        // write fail with an error the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Opened before the limit is set, so that the save is what fails, not the opening.
        SqlitePreferenceStore store(file);
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 512 KiB of text against a limit of 64 KiB cannot fit, however the pages are laid out.
        store.SetText("big", std::string(512 * 1024, 'x'));
        try {
            store.Flush();
        } catch (const PreferenceStoreError& e) {
            if (e.Failure() != StoreFailure::Full)
                std::fprintf(stderr, "%s (%s)\n", e.what(), e.Why().c_str());
            ::_exit(e.Failure() == StoreFailure::Full ? 0 : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent has no such limit. The failed save must have left the old value whole and no
    // trace of the new key.
    SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.FindInt("a"), 1);
    EXPECT_FALSE(reopened.HasKey("big"));
}

}  // namespace
}  // namespace lw
