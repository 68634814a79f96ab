// Start-up cost of baking the arena: every piece built into its three
// geometries, with the vertex dedupe that keeps them within 16-bit indices.

#include <benchmark/benchmark.h>

#include "render/arena/arena.hpp"

static void BM_BuildArenaGeometry(benchmark::State& state) {
    ArenaGeometry g;
    for (auto _ : state) {
        g = build_arena_geometry();
        benchmark::DoNotOptimize(g);
    }
    // Triangles per mesh, for checking the arena's share of the frame budget.
    state.counters["static"] = static_cast<double>(g.static_mesh.indices.size() / 3);
    state.counters["crowd"] = static_cast<double>(g.crowd.indices.size() / 3);
    state.counters["boat"] = static_cast<double>(g.boat.indices.size() / 3);
}
BENCHMARK(BM_BuildArenaGeometry)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
