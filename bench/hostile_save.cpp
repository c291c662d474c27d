// bench-link: lw_content
// Ten seconds of play after loading a saved game whose counts lie far outside their ranges (a
// million collectors and places, stores past their slots, indexes past their tables), against the
// same play on a new game's record as the reference. The loader clamps the counts, so the two
// should take about as long; a ratio well above 1 means a hostile count reached the scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameData.h"
#include "core/GameStartFromHere.h"
#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace lw {
namespace {

using Json = nlohmann::ordered_json;
constexpr float kFrame = 1.0f / 60.0f;

std::string Record(bool hostile) {
    Json r = Json::parse(ToJson(GameData{}));
    if (hostile) {
        r["viruradOdiData"]["farmData"]["cottonCollector"]["purchased"] = 1000000;
        r["viruradOdiData"]["farmData"]["cottonCollector"]["totalCollector"] = 1000000;
        r["viruradOdiData"]["farmData"]["seeder"]["purchased"] = 1000000;
        r["farmStorage"] = 2147483647;
        r["loomStorageCount"] = 999;
        r["bobbineMachineIndex"] = 99;
        r["cottonPlantDatas"] = Json::array({{{"plantIndex", 5000}, {"cottonPlantState", 42}}});
    }
    return r.dump();
}

// Boots a game on the record and plays ten seconds at 60 frames a second.
void PlayTenSeconds(benchmark::State& state, bool hostile) {
    Log::SetQuiet(true);
    const SceneConfig config = SceneConfig::Load(FindAssetsDir() / "scene");
    const std::string record = Record(hostile);
    for (auto _ : state) {
        MemoryPreferenceStore store;
        DataManager data(store);
        data.SetString(keys::kGameData, record);
        HeadlessServices services;
        GameHost host(data, services.View(), config, "b");
        while (!host.Game() || host.Game()->gameStart->CurrentStep() <= 7) host.Frame(kFrame);
        for (int i = 0; i < 600; ++i) host.Frame(kFrame);
        benchmark::DoNotOptimize(host.Game());
    }
}

void BM_PlayTenSecondsNewGameRecord(benchmark::State& state) { PlayTenSeconds(state, false); }
BENCHMARK(BM_PlayTenSecondsNewGameRecord)->Unit(benchmark::kMillisecond);

void BM_PlayTenSecondsHostileRecord(benchmark::State& state) { PlayTenSeconds(state, true); }
BENCHMARK(BM_PlayTenSecondsHostileRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lw
