// The welcome back on a file store, killed (SIGKILL) at random moments while its pop-up is open,
// some of them after OK: the pay of the time away must be in the store after every kill, either
// credited or still to be credited, and never both.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "content/WelcomeBackBuilder.h"
#include "core/FactoryIncome.h"
#include "core/GameDatabase.h"
#include "core/GameStartFromHere.h"
#include "core/GameplayView.h"
#include "core/PrefKeys.h"
#include "economy/OfflineEarnings.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/DateFormats.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "screens/WelcomeBackView.h"

namespace lw::welcome_back_kill {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

int Rounds() {
    if (const char* n = std::getenv("LW_KILL_ROUNDS"); n && std::atoi(n) > 0) return std::atoi(n);
#if defined(__SANITIZE_ADDRESS__)
    return 4;
#else
    return 16;
#endif
}

bool Started(GameSession& session) {
    GameScene* game = session.Host().Game();
    return game && game->gameStart->CurrentStep() > 7;
}

// What the child reports to the test.
struct Shared {
    std::atomic<double> seconds{0.0};  // play so far
    std::atomic<bool> shown{false};    // the pop-up was open
    std::atomic<bool> credited{false};
};

// The child: the game on the store, the pop-up left open, OK pressed after `okAt` seconds of play
// (never when negative). Never returns.
[[noreturn]] void Play(const std::filesystem::path& file, double okAt, Shared* shared) {
    Log::SetQuiet(true);
    InstallStopSignals();
    SqlitePreferenceStore store(file);
    DataManager data(store);
    HeadlessServices services;
    GameSession session(data, services.View(), "kill", 7);
    for (;;) {
        session.Advance(kFrame);
        if (!Started(session)) continue;
        WelcomeBackView* view = FindWelcomeBack(*session.Host().Game());
        if (view && view->IsShown()) shared->shown = true;
        if (view && okAt >= 0.0 && session.GameSeconds() >= okAt && !shared->credited) {
            view->OnClickOk();
            shared->credited = true;
        }
        shared->seconds = session.GameSeconds();
    }
}

TEST(WelcomeBackKill, ThePayOfTheTimeAwaySurvivesEveryKillAndIsPaidOnce) {
    const auto dir = std::filesystem::temp_directory_path() / ("lw-wbkill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto seeded = dir / "seeded.sqlite";
    const auto file = dir / "prefs.sqlite";

    // A saved game whose tutorial is over, left an hour ago.
    IdleCurrency money, pay;
    {
        SqlitePreferenceStore store(seeded);
        DataManager data(store);
        data.SetInt(keys::kTutorialIndex, 22);
        HeadlessServices services;
        GameSession session(data, services.View(), "kill", 7);
        for (int i = 0; i < 600 && !Started(session); ++i) session.Advance(kFrame);
        ASSERT_TRUE(Started(session));
        session.Quit();
        const GameData saved = FromJson<GameData>(data.GetString(keys::kGameData));
        money = saved.userMoney;
        pay = FactoryIncomePerSecond(saved) * 3600.0;
        data.SetString(keys::kOfflineGameTimeUtc,
                       FormatUniversalFullDateTime(std::chrono::system_clock::now() - std::chrono::hours(1)));
        ASSERT_FALSE(data.Flush());
    }
    ASSERT_GT(pay, IdleCurrency(0, 0));

    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared;
    std::mt19937 rng(20270105);
    std::uniform_real_distribution<double> killAt(1.0, 120.0);
    int kept = 0, credited = 0;
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        std::filesystem::copy_file(seeded, file);
        shared->seconds = 0.0;
        shared->shown = false;
        shared->credited = false;
        const double target = killAt(rng);
        // Every other round presses OK some time before the kill.
        const double okAt = round % 2 == 1 ? std::uniform_real_distribution<double>(0.5, target)(rng) : -1.0;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) Play(file, okAt, shared);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (shared->seconds < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself";
        EXPECT_TRUE(shared->shown) << "round " << round;

        SqlitePreferenceStore store(file, SqlitePreferenceStore::Mode::ReadOnly);
        DataManager data(store);
        const IdleCurrency saved = FromJson<GameData>(data.GetString(keys::kGameData)).userMoney;
        const std::optional<OfflineEarnings> pending = OfflineEarnings::StoredPending(data);
        // Not paid yet: the saved time of the last save must still lie an hour back.
        const std::optional<SystemTime> last =
            ParseUniversalFullDateTime(data.GetString(keys::kOfflineGameTimeUtc));
        const bool hourBack = last && std::chrono::system_clock::now() - *last > std::chrono::minutes(59);
        const bool inMoney = saved >= money + pay;
        const bool toCome = (pending && pending->amount >= pay) || (!pending && hourBack);
        EXPECT_TRUE(inMoney != toCome)
            << "round " << round << " (killed after " << target << " s, OK at " << okAt << " s): money "
            << saved.ToString() << ", pay " << pay.ToString() << (pending ? ", pending" : "")
            << (hourBack ? ", last save an hour back" : "");
        if (inMoney != toCome) ++kept;
        if (inMoney) ++credited;
    }
    std::printf("welcome-back kill test: %d of %d kills kept the pay once (%d credited, %d still to come)\n",
                kept, rounds, credited, kept - credited);
    ::munmap(memory, sizeof(Shared));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lw::welcome_back_kill
