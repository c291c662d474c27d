// bench-link: lw_content
// A full save and a full load of a default game, in memory and on the SQLite file store, against
// a plain nlohmann dump and parse of the same record text as the reference.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameStartFromHere.h"
#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace lw {
namespace {

struct BenchGame {
    explicit BenchGame(IPreferenceStore& store) : data(store) {
        Log::SetQuiet(true);
        host = std::make_unique<GameHost>(data, services.View(), SceneConfig::Load(FindAssetsDir() / "scene"),
                                          "b");
        while (!host->Game() || host->Game()->gameStart->CurrentStep() <= 7) host->Frame(1.0f / 60.0f);
    }
    // Members are destroyed in reverse order, so host goes before the services and data it was
    // built from. The store belongs to the caller and must outlive this object.
    DataManager data;
    HeadlessServices services;
    std::unique_ptr<GameHost> host;
    // Valid once the constructor has returned, because its loop runs frames until the scene exists
    // and the start sequence has passed step 7.
    GameScene& Game() { return *host->Game(); }
};

void BM_JsonReferenceDumpParse(benchmark::State& state) {
    MemoryPreferenceStore store;
    BenchGame game(store);
    // Parsed once outside the loop; ordered_json keeps the keys in the order of the text, so each
    // dump has the record's own field order.
    const auto value = nlohmann::ordered_json::parse(ToJson(game.Game().gameDatabase->gameData));
    for (auto _ : state) {
        std::string text = value.dump();
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    }
}
BENCHMARK(BM_JsonReferenceDumpParse);

void BM_FullSaveMemory(benchmark::State& state) {
    MemoryPreferenceStore store;
    BenchGame game(store);
    for (auto _ : state) game.Game().gameManager->SaveData();
}
BENCHMARK(BM_FullSaveMemory);

void BM_FullLoadMemory(benchmark::State& state) {
    MemoryPreferenceStore store;
    BenchGame game(store);
    // One save first, so that the load has stored data to read.
    game.Game().gameManager->SaveData();
    for (auto _ : state) game.Game().gameDatabase->LoadGameData();
}
BENCHMARK(BM_FullLoadMemory);

void BM_FullSaveSqlite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("lw-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the game and then the store before the directory is removed, so
        // the store is gone by that point. The process id in the name keeps parallel runs apart.
        SqlitePreferenceStore store(dir / "prefs.sqlite");
        BenchGame game(store);
        for (auto _ : state) game.Game().gameManager->SaveData();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullSaveSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lw
