// Speed of the computer opponent's simulation: darts per second, and one exact-mode
// search that fails and so plays every game up to the largest scatter.
//   build/bench/bench_simulation
// The shipped checkout table is used; OCHEBOX_DATA_DIR names another data folder.

#include "rules/seededrandom.h"
#include "rules/simulatedart.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace ochebox;

namespace {

std::string DataDir()
{
    const char* dir = std::getenv("OCHEBOX_DATA_DIR");
    return dir && *dir ? std::string(dir) + "/" : std::string(OCHEBOX_SOURCE_DATA_DIR);
}

void BM_SimulatedDarts(benchmark::State& state)
{
    simulateDart simulation(DataDir(), std::make_shared<SeededRandom>(42));
    const double scatter = static_cast<double>(state.range(0)) / 100.0;
    std::int64_t darts = 0;
    for (auto _ : state) {
        const auto& game = simulation.SimulateGame(scatter);
        for (const auto& dart : game.darts)
            darts += dart.thrown ? 1 : 0;
        benchmark::DoNotOptimize(game.average);
    }
    state.counters["darts/s"] = benchmark::Counter(static_cast<double>(darts), benchmark::Counter::kIsRate);
    state.counters["darts/game"] = static_cast<double>(darts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimulatedDarts)->Arg(30)->Arg(150)->Arg(300)->Arg(550);

// An average no game can have (501 over a whole number of turns is never 110), so
// all 260 scatter steps of 51 games are played.
void BM_FailingExactSearch(benchmark::State& state)
{
    simulateDart simulation(DataDir(), std::make_shared<SeededRandom>(7));
    int tried = 0;
    for (auto _ : state) {
        double scatter = 0.0;
        const std::string text = simulation.GetHitList(110, 110, 0, 0, true, scatter);
        tried = simulation.GamesTried();
        benchmark::DoNotOptimize(text);
    }
    state.counters["games"] = tried;
}
BENCHMARK(BM_FailingExactSearch)->Unit(benchmark::kMillisecond);

// An average below what the computer throws at any scatter of the search (10, with
// no band: 501 in 50.1 turns): the games are played to the end at every step, as
// only the slowest games can be given up early.
void BM_FailingExactSearchLowAverage(benchmark::State& state)
{
    simulateDart simulation(DataDir(), std::make_shared<SeededRandom>(7));
    int tried = 0;
    for (auto _ : state) {
        double scatter = 0.0;
        const std::string text = simulation.GetHitList(10, 10, 0, 0, true, scatter);
        tried = simulation.GamesTried();
        benchmark::DoNotOptimize(text);
    }
    state.counters["games"] = tried;
}
BENCHMARK(BM_FailingExactSearchLowAverage)->Unit(benchmark::kMillisecond);

} // namespace
