// bench-link: lw_tilematch
// A pick with its blocking refresh on tile-match boards: the largest authored sub-level and a
// generated board of 300 cards on 6 layers.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Runtime.h"
#include "tilematch/LevelRepository.h"
#include "tilematch/QivoGameLogic.h"
#include "tilematch/UnDoNCardAndPlaceInGamePlay.h"

namespace {

using namespace lw;

// A board built without a controller: the runtime deals the faces and holds the tint tweens.
struct BenchBoard {
    SpriteScriptableWrapper faces;
    std::vector<SpriteWithId> normal;
    LevelData level;
    Runtime runtime;
    // Declared last so that it is destroyed first: the environment hands it pointers to faces,
    // normal and runtime. For the same reason a BenchBoard must not be moved after Build.
    std::unique_ptr<QivoGameLogic> board;

    void Build(const std::string& map) {
        for (int i = 0; i < 30; ++i)
            faces.sprites.push_back(FaceSprite{"f" + std::to_string(i), {}, 0, {}, {}, {}, {}});
        // Must follow the loop above, as the faces are made from the sprites added there.
        normal = faces.MakeNormalFaces();
        level.miniLevel = {{"bench", map}};
        level.useSpecialCard = false;
        BoardEnvironment env;
        env.faces = &faces;
        env.normalFaces = &normal;
        env.runtime = &runtime;
        board = std::make_unique<QivoGameLogic>(nullptr, env);
        board->Init(level, 0);
    }
    // The first free card in build order.
    CardView* FreeCard() const {
        // The result is null when the board is empty or every card is blocked, so callers must
        // test it.
        for (CardView* c : board->allCards) {
            if (!c->cardData->blockData.isBlocked) return c;
        }
        return nullptr;
    }
};

std::string LargestAuthoredMap() {
    LevelRepository repository(LevelRepository::FindShippedFolder());
    LevelsScriptableWrapper levels = repository.LoadCatalogue();
    std::string best;
    // Starting at -1 lets even a map without cards be chosen, and the strict comparison below
    // keeps the first of equal maps. With no maps at all the result is an empty string.
    int bestCards = -1;
    for (const LevelData& level : levels.m_allLevels) {
        for (const TextAsset& map : level.miniLevel) {
            int cards = 0;
            const nlohmann::json parsed = nlohmann::json::parse(map.text);
            for (const auto& layer : parsed["layers"]) {
                // Other layers take no part in the count and need not have a data array, so they
                // are passed over before it is read; a layer without a type is treated the same
                // way.
                if (layer.value("type", "") != "tilelayer") continue;
                for (const auto& gid : layer["data"]) cards += gid.get<int>() != 0 ? 1 : 0;
            }
            if (cards > bestCards) {
                bestCards = cards;
                best = map.text;
            }
        }
    }
    return best;
}

std::string GeneratedMap(int cardsPerLayer, int layers, std::uint64_t seed) {
    const int width = 80, height = 90;
    Random random(seed);
    nlohmann::json out{{"layers", nlohmann::json::array()}};
    for (int l = 0; l < layers; ++l) {
        std::vector<int> data(static_cast<std::size_t>(width * height), 0);
        // Draws cells until enough different ones are filled; an occupied cell only costs another
        // draw. cardsPerLayer must not exceed the 7200 cells or the loop cannot end. With 50 cards
        // on each of 6 layers the board has 300.
        for (int placed = 0; placed < cardsPerLayer;) {
            const auto i = static_cast<std::size_t>(random.Range(0, width * height));
            if (data[i] == 0) {
                data[i] = 1;
                ++placed;
            }
        }
        out["layers"].push_back(
            {{"type", "tilelayer"}, {"width", width}, {"height", height}, {"data", data}});
    }
    return out.dump();
}

void PickWithRefresh(benchmark::State& state, const std::string& map) {
    Log::SetQuiet(true);
    BenchBoard b;
    b.Build(map);
    QivoGameLogic& board = *b.board;
    board.cardResultGenerator = std::make_unique<AddCardToHolderCommand1>(board);
    // The same card is picked in every iteration, so each iteration must put it back before the
    // next.
    CardView* card = b.FreeCard();
    if (!card || !board.IsPlayable()) {
        state.SkipWithError("no free card");
        return;
    }
    for (auto _ : state) {
        board.cardResultGenerator->GetResult(card);
        board.UpdateCardViewBasedOnBlockStatusWithAnimation();
        // Restoring the board is left out of the time. The undo returns the card, the plain
        // refresh brings the blocked states back, and KillAll drops the tweens of the animated
        // refresh, which could otherwise pile up because nothing advances the runtime here.
        state.PauseTiming();
        UnDoNCardAndPlaceInGamePlay(board, card).GetResult();
        board.UpdateCardViewBasedOnBlockStatus();
        b.runtime.tweens.KillAll();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(board.allCards.size());
    state.counters["layers"] = static_cast<double>(board.layers.size());
}

void BlockRefresh(benchmark::State& state, const std::string& map) {
    Log::SetQuiet(true);
    BenchBoard b;
    b.Build(map);
    // Nothing is picked between iterations, so this is the cost of a refresh over an unchanged
    // board.
    for (auto _ : state) b.board->UpdateCardViewBasedOnBlockStatus();
    state.counters["cards"] = static_cast<double>(b.board->allCards.size());
}

// The reference: the same refresh done with the plain window scan of CheckCardBlock.
void PlainScanRefresh(benchmark::State& state, const std::string& map) {
    Log::SetQuiet(true);
    BenchBoard b;
    b.Build(map);
    for (auto _ : state) {
        for (CardView* card : b.board->allCards) {
            // The block state is stored before the tint is updated, so the tint update runs with
            // the new state in place.
            card->cardData->blockData = b.board->CheckCardBlock(*card->cardData);
            card->UpdateCardBlockTint();
        }
        benchmark::ClobberMemory();
    }
    state.counters["cards"] = static_cast<double>(b.board->allCards.size());
}

// The map is loaded while the argument is evaluated, before the timed loop, so reading the
// catalogue is not measured.
void BM_PickAuthored(benchmark::State& state) { PickWithRefresh(state, LargestAuthoredMap()); }
void BM_PickGenerated300(benchmark::State& state) { PickWithRefresh(state, GeneratedMap(50, 6, 11)); }
void BM_RefreshAuthored(benchmark::State& state) { BlockRefresh(state, LargestAuthoredMap()); }
void BM_RefreshGenerated300(benchmark::State& state) { BlockRefresh(state, GeneratedMap(50, 6, 11)); }

void BM_PlainScanAuthored(benchmark::State& state) { PlainScanRefresh(state, LargestAuthoredMap()); }
void BM_PlainScanGenerated300(benchmark::State& state) { PlainScanRefresh(state, GeneratedMap(50, 6, 11)); }

BENCHMARK(BM_PickAuthored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickGenerated300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshAuthored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshGenerated300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScanAuthored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScanGenerated300)->Unit(benchmark::kMicrosecond);

}  // namespace
