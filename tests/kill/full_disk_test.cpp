// The game on a disk that fills up: its saves fail, it goes on and tells the player.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameStartFromHere.h"
#include "core/SaveScheduler.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Panel.h"
#include "screens/SaveNotice.h"

namespace lw {
namespace {

// The child: boots the game on a file store, then lets no file grow past its size and plays a
// minute. 0: the saves failed, the game went on and showed the notice.
[[noreturn]] void PlayOnAFullDisk(const std::filesystem::path& file) {
    Log::SetQuiet(true);
    InstallStopSignals();
    SqlitePreferenceStore store(file);
    DataManager data(store);
    HeadlessServices services;
    GameSession session(data, services.View(), "full", 1);
    for (int i = 0;
         i < 600 && !(session.Host().Game() && session.Host().Game()->gameStart->CurrentStep() > 7); ++i)
        session.Advance(1.0f / 60.0f);
    GameScene* game = session.Host().Game();
    if (!game) ::_exit(2);
    const rlimit limit{1024, 1024};  // smaller than the store and its journal already are
    ::setrlimit(RLIMIT_FSIZE, &limit);
    store.SetText("padding", std::string(256 * 1024, 'x'));
    for (int i = 0; i < 60 * 60; ++i) session.Advance(1.0f / 60.0f);
    const bool told = game->saves->IsFailing() && game->saveNotice->panel->IsActiveSelf();
    ::_exit(told ? 0 : 1);
}

TEST(FullDisk, SavesFailTheGameGoesOnAndTellsThePlayer) {
    const auto dir = std::filesystem::temp_directory_path() / ("lw-full-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayOnAFullDisk(dir / "prefs.sqlite");
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lw
