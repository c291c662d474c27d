/*
 * Checks how the data folder is chosen from an explicit option and three environment variables,
 * and when it is created. ScopedDataEnv replaces all three variables for one scope, so neither the
 * machine's own settings nor an earlier case can affect a result. FindDataDir only works out the
 * path, while ResolveDataDir also creates the folder.
 */
#include "platform/store/DataPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/TempDir.h"

namespace lw {
namespace {

// Sets the three variables the data folder depends on, restoring them afterwards.
class ScopedDataEnv {
public:
    // A null argument unsets its variable, while an empty string sets it to empty text; the cases
    // below need both.
    ScopedDataEnv(const char* dataDir, const char* xdg, const char* home) {
        Set("LOOMWORKS_DATA_DIR", dataDir, saved_[0]);
        Set("XDG_DATA_HOME", xdg, saved_[1]);
        Set("HOME", home, saved_[2]);
    }
    ~ScopedDataEnv() {
        const char* names[] = {"LOOMWORKS_DATA_DIR", "XDG_DATA_HOME", "HOME"};
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(names[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(names[i]);
            }
        }
    }

private:
    static void Set(const char* name, const char* value, std::optional<std::string>& saved) {
        // The old value is copied before setenv or unsetenv runs, since either may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) saved = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> saved_[3];
};

TEST(DataPathsTest, FirstSetSourceWins) {
    struct Case {
        std::optional<std::string> option;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The order is the option, LOOMWORKS_DATA_DIR, XDG_DATA_HOME, then HOME. Empty text counts as
    // not given, and only paths from the last two get loomworks appended.
    const Case cases[] = {
        {"/opt/d", "/env", "/xdg", "/home/u", "/opt/d"},
        {std::nullopt, "/env", "/xdg", "/home/u", "/env"},
        {"", "/env", "/xdg", "/home/u", "/env"},
        {std::nullopt, nullptr, "/xdg", "/home/u", "/xdg/loomworks"},
        {std::nullopt, "", "", "/home/u", "/home/u/.local/share/loomworks"},
    };
    for (const Case& c : cases) {
        ScopedDataEnv env(c.dataDir, c.xdg, c.home);
        EXPECT_EQ(FindDataDir(c.option), std::filesystem::path(c.expected)) << c.expected;
    }
    ScopedDataEnv none(nullptr, nullptr, nullptr);
    EXPECT_THROW(FindDataDir(std::nullopt), std::runtime_error);
}

TEST(DataPathsTest, ResolveCreatesTheFolderOnlyWhenAsked) {
    test::TempDir dir;
    ScopedDataEnv env(nullptr, dir.Path().c_str(), nullptr);
    EXPECT_EQ(FindDataDir(std::nullopt), dir / "loomworks");
    EXPECT_FALSE(std::filesystem::exists(dir / "loomworks"));
    EXPECT_EQ(ResolveDataDir(std::nullopt), dir / "loomworks");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "loomworks"));

    // A plain file standing where the folder should be is an error.
    test::WriteFileBytes(dir / "a file", "x");
    EXPECT_THROW(ResolveDataDir((dir / "a file").string()), std::runtime_error);
}

}  // namespace
}  // namespace lw
