// bench-link: lw_tools
// What `loomworks-tool simulate` costs: an hour of game time played by each bot from a new game,
// its report written to nowhere. The "game_s_per_s" counter is game seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "tools/commands/SimulateCommand.h"

namespace lw::tools {
namespace {

constexpr double kHour = 3600.0;

// Swallows what it is given.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

void BM_SimulateHour(benchmark::State& state, const std::string& bot) {
    NullBuffer sink;
    std::ostream out(&sink);
    SimulateOptions options;
    options.seconds = kHour;
    options.bot = bot;
    for (auto _ : state) benchmark::DoNotOptimize(RunSimulation(options, out));
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kHour, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_SimulateHour, greedy, std::string("greedy"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SimulateHour, bobbin_first, std::string("bobbin-first"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace lw::tools
