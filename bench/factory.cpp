// bench-link: lw_sim
// The frame cost of the whole factory with every station busy: a new game played by the greedy
// bot until the first loom weaves and orders are claimed, then measured frame by frame with the
// bot still playing. The reference in the same run is the same game at rest (a new game with
// nobody hired, so only the scene's own per-frame work runs). Report busy / rest as the ratio;
// the "sim_s_per_s" counter is simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameStartFromHere.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "sim/SimulationBot.h"

namespace lw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One headless game with an optional bot, booted and started.
struct Game {
    MemoryPreferenceStore store;
    DataManager data{store, [] {
                         return SystemTime{std::chrono::sys_days{std::chrono::year{2030} / 6 / 15} +
                                           std::chrono::hours{12}};
                     }};
    HeadlessServices services;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<SimulationBot> bot;

    explicit Game(bool withBot) {
        Log::SetQuiet(true);
        host = std::make_unique<GameHost>(data, services.View(), SceneConfig::Load(FindAssetsDir() / "scene"),
                                          "bench");
        host->GetRuntime().random.Seed(1);
        for (int i = 0; i < 600 && !(host->Game() && host->Game()->gameStart->CurrentStep() > 7); ++i)
            host->Frame(kFrame);
        if (!host->Game()) throw std::runtime_error("the game scene did not start");
        if (withBot) bot = std::make_unique<SimulationBot>(*host->Game(), SimulationBotKind::Greedy);
    }
    ~Game() { bot.reset(); }
    void Frame() {
        host->Frame(kFrame);
        if (bot) bot->AfterFrame(kFrame);
    }
};

// Played until the whole chain runs: cloth woven and orders claimed (at most 40 simulated minutes).
Game& BusyGame() {
    static Game game(true);
    static bool ready = false;
    for (int i = 0; !ready && i < 40 * 3600; ++i) {
        game.Frame();
        ready = game.bot->Tally().clothWoven >= 5 && game.bot->Tally().ordersClaimed >= 3;
    }
    if (!ready) throw std::runtime_error("the greedy bot did not get the chain running");
    return game;
}

void RunFrames(benchmark::State& state, Game& game) {
    for (auto _ : state) game.Frame();
    state.counters["sim_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}

void BM_FactoryAtRestFrame(benchmark::State& state) {
    static Game game(false);
    RunFrames(state, game);
}

void BM_BusyFactoryFrame(benchmark::State& state) {
    Game& game = BusyGame();
    const SimulationTally before = game.bot->Tally();
    RunFrames(state, game);
    const SimulationTally& after = game.bot->Tally();
    state.counters["cloth"] = static_cast<double>(after.clothWoven - before.clothWoven);
    state.counters["bobbins"] = static_cast<double>(after.bobbinsMade - before.bobbinsMade);
}

BENCHMARK(BM_FactoryAtRestFrame);
BENCHMARK(BM_BusyFactoryFrame);

}  // namespace
}  // namespace lw
