#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"

namespace lw {
namespace {

// The child: the real game on a file store, saving in a loop with the money rising by one each
// save. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& file) {
    Log::SetQuiet(true);
    SqlitePreferenceStore store(file);
    DataManager data(store);
    HeadlessServices services;
    GameHost host(data, services.View(), lw::test::TestSceneConfig(), "crash");
    while (!host.Game() || host.Game()->gameStart->CurrentStep() <= 7) host.Frame(1.0f / 60.0f);
    GameScene& game = *host.Game();
    for (;;) {
        game.gameplayView->AddIncome(IdleCurrency(1));
        game.gameDatabase->gameData.farmStorage =
            static_cast<int>(game.gameplayView->income().RealValue()) % 1000;
        game.gameManager->SaveData();
        host.Frame(1.0f / 60.0f);
    }
}

TEST(CrashSafety, KillingTheGameWhileItSavesNeverBreaksTheStore) {
    const auto dir = std::filesystem::temp_directory_path() / ("lw-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.sqlite";
    std::mt19937 rng(20261223);
    // Long enough for a sanitizer build to boot the game and reach its first saves.
    std::uniform_int_distribution<int> waitMs(60, 250);
    double lastMoney = 0.0;
    int readable = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(round == 0 ? 1000 : waitMs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        SqlitePreferenceStore store(file);
        if (!store.HasKey(keys::kGameData)) continue;  // killed before its first save
        const std::string text = *store.FindText(keys::kGameData);
        GameData saved;
        ASSERT_NO_THROW(saved = FromJson<GameData>(text)) << "round " << round;
        // Every flushed save is whole: the two fields written together agree, and progress never
        // goes back.
        const double money = saved.userMoney.RealValue();
        EXPECT_EQ(saved.farmStorage, static_cast<int>(money) % 1000) << "round " << round;
        EXPECT_GE(money, lastMoney) << "round " << round;
        lastMoney = money;
        ++readable;
    }
    EXPECT_GT(readable, 20);
    EXPECT_GT(lastMoney, 0.0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lw
