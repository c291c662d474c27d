// The real game, played by the greedy bot on a file store in a data folder, killed (SIGKILL) at
// random moments of play, again and again on the same folder. After every kill the store must
// open, the game must load it without starting over, and the progress it holds must be no older
// than 30 s of play before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameDatabase.h"
#include "core/GameStartFromHere.h"
#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/DataManager.h"
#include "platform/store/DataPaths.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "sim/SimulationBot.h"

namespace lw {
namespace {

// 100 kills; the sanitizer build, ten times slower, plays the same path 25 times for memory
// errors. LW_KILL_ROUNDS=N runs N kills instead (the figures of a longer run).
int Rounds() {
    if (const char* n = std::getenv("LW_KILL_ROUNDS"); n && std::atoi(n) > 0) return std::atoi(n);
#if defined(__SANITIZE_ADDRESS__)
    return 25;
#else
    return 100;
#endif
}
constexpr double kMaxLoss = 30.0;  // seconds of play a kill may lose
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTimeline = 1 << 15;  // frames of one session the child reports (9 min of play)

// Progress that only grows while a game is played (no prestige in these runs): bundles delivered,
// packages carried, claims, purchases and levels of the main record.
long long Progress(const GameData& d) {
    long long p = d.farmTrollyDeliveryTotal + d.packageWorkerTransportedPackage + d.orderClaimCount +
                  d.missionClaimCount + d.currentFarmTrolly + d.loomWorkerCount +
                  d.bobbin_1_cashCollectCount + d.loom_1_cashCollectCount + d.loom_2_cashCollectCount +
                  d.loom_3_cashCollectCount + d.loomMachineUnlock_1 + d.loomMachineUnlock_2 +
                  d.loomMachineUnlock_3 + d.bobbineMachineUnlock_2;
    const auto& farm = d.viruradOdiData.farmData;
    p += farm.cottonCollector.purchased + farm.cottonCollector.currentLevel + farm.seeder.purchased +
         farm.seeder.upgradeCount;
    for (const MachineDataTest& m : d.machineDataTests)
        p += m.incomeCurrentlevel + static_cast<long long>(m.levelNumberOptimize.RealValue());
    return p;
}

// What the child reports, frame by frame, in memory shared with the test.
struct Shared {
    std::atomic<int> frames{0};
    std::atomic<bool> started{false};  // the saved state is loaded
    double seconds[kTimeline];
    long long progress[kTimeline];
};

// The child: the game as the app runs it, played by the bot until it is killed. Never returns.
[[noreturn]] void Play(const std::filesystem::path& dir, std::uint64_t seed, Shared* shared) {
    Log::SetQuiet(true);
    InstallStopSignals();
    DataFolderLock lock(dir);  // the killed game before this one must not have left it taken
    SqlitePreferenceStore store(PreferenceFilePath(dir));
    DataManager data(store);
    HeadlessServices services;
    GameSession session(data, services.View(), "kill", seed);
    std::unique_ptr<SimulationBot> bot;
    for (int frame = 0;; ++frame) {
        session.Advance(kFrame);
        GameScene* game = session.Host().Game();
        if (!game || game->gameStart->CurrentStep() <= 7) continue;
        if (!bot) bot = std::make_unique<SimulationBot>(*game, SimulationBotKind::Greedy);
        bot->AfterFrame(kFrame);
        const int n = shared->frames.load();
        if (n < kTimeline) {
            shared->seconds[n] = session.GameSeconds();
            shared->progress[n] = Progress(game->gameDatabase->gameData);
            shared->frames.store(n + 1);
        }
        shared->started = true;
    }
}

// Boots the game on a copy of the store and reports whether it loaded the saved game.
bool LoadsSavedGame(const SqlitePreferenceStore& file) {
    MemoryPreferenceStore copy;
    file.ForEachKey([&](const std::string& key, PrefKind kind) {
        if (kind == PrefKind::Int) copy.SetInt(key, *file.FindInt(key));
        if (kind == PrefKind::Float) copy.SetFloat(key, *file.FindFloat(key));
        if (kind == PrefKind::Text) copy.SetText(key, *file.FindText(key));
    });
    DataManager data(copy);
    HeadlessServices services;
    GameSession session(data, services.View(), "kill", 1);
    for (int i = 0; i < 120; ++i) {
        session.Advance(kFrame);
        if (GameScene* game = session.Host().Game(); game && game->gameStart->CurrentStep() > 7)
            return !game->gameDatabase->LoadedNewGame() && !copy.HasKey("gameData.unreadable");
    }
    return false;
}

TEST(KillTest, EveryKillDuringPlayLosesAtMostHalfAMinute) {
    const auto dir = std::filesystem::temp_directory_path() / ("lw-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared;
    std::mt19937 rng(20261225);
    std::uniform_real_distribution<double> killAt(1.0, 120.0);  // seconds of play in the session
    std::uniform_int_distribution<int> jitterUs(0, 2000);
    int kept = 0;
    double worstLoss = 0.0;
    std::vector<double> losses;  // the play each kill lost
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        shared->frames = 0;
        shared->started = false;
        const double target = killAt(rng);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) Play(dir, static_cast<std::uint64_t>(round + 1), shared);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            const int n = shared->frames.load();
            if ((n > 0 && shared->seconds[n - 1] >= target) || n >= kTimeline ||
                std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(jitterUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself";

        // The frame the kill came in and the progress it had 30 s of play earlier.
        const int frames = shared->frames.load();
        ASSERT_GT(frames, 0) << "round " << round;
        const double killedAt = shared->seconds[frames - 1];
        long long needed = shared->progress[0];
        for (int i = 0; i < frames && shared->seconds[i] <= killedAt - kMaxLoss; ++i)
            needed = shared->progress[i];

        SqlitePreferenceStore store(PreferenceFilePath(dir), SqlitePreferenceStore::Mode::ReadOnly);
        const std::optional<std::string> text = store.FindText(keys::kGameData);
        long long saved = Progress(GameData{});  // what a new game starts with
        if (text) {
            GameData record;
            ASSERT_NO_THROW(record = FromJson<GameData>(*text)) << "round " << round;
            saved = Progress(record);
            EXPECT_TRUE(LoadsSavedGame(store)) << "round " << round;
        }
        // The play lost: from the first frame whose progress went past the saved one to the kill.
        double lost = 0.0;
        for (int i = 0; i < frames; ++i) {
            if (shared->progress[i] > saved) {
                lost = killedAt - shared->seconds[i];
                break;
            }
        }
        worstLoss = std::max(worstLoss, lost);
        losses.push_back(lost);
        if (saved >= needed) ++kept;
    }
    std::printf(
        "kill test: %d of %d kills kept their progress up to 30 s before the kill; most play lost %.1f s\n",
        kept, rounds, worstLoss);
    std::sort(losses.begin(), losses.end());
    const auto at = [&](double q) { return losses[static_cast<std::size_t>(q * (losses.size() - 1) + 0.5)]; };
    std::printf("kill test: play lost per kill: none in %td kills; median %.1f s, 75%% %.1f s, 90%% %.1f s\n",
                std::count(losses.begin(), losses.end(), 0.0), at(0.5), at(0.75), at(0.9));
    EXPECT_EQ(kept, rounds) << "worst loss " << worstLoss << " s of play";
    ::munmap(memory, sizeof(Shared));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lw
