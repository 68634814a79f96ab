// Simulation step cost: Game::tick during rallies, and whole autopilot matches.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tennis/game.hpp"
#include "tennis/random.hpp"

namespace {

// A game a few strikes into its first rally.
Game mid_rally(std::uint32_t seed) {
    Game g(seed, {0, 1}, 2, 5);
    while (g.phase.kind != Phase::Rally || g.rally < 3) g.tick(STEP, g.autopilot());
    return g;
}

// One step with the autopilot's controls, starting over from the snapshot whenever the rally ends.
void BM_RallyTick(benchmark::State& state) {
    const Game start = mid_rally(113);
    Game g = start;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.tick(STEP, g.autopilot()));
        if (g.phase.kind != Phase::Rally) g = start;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RallyTick);

// One whole match per iteration; items are steps.
void BM_AutopilotMatch(benchmark::State& state) {
    std::uint32_t seed = 113;
    std::int64_t steps = 0;
    for (auto _ : state) {
        Game g(seed, {0, 1}, static_cast<unsigned>(state.range(0)), 5);
        while (g.phase.kind != Phase::Won) {
            benchmark::DoNotOptimize(g.tick(STEP, g.autopilot()));
            ++steps;
        }
        seed = next_seed(seed);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_AutopilotMatch)->Arg(0)->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
