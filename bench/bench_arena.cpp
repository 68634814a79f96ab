// Start-up cost of baking the arena: every piece built into its three
// geometries, with the vertex dedupe that keeps them within 16-bit indices.

#include <benchmark/benchmark.h>

#include "arena.hpp"

static void BM_BuildArenaGeometry(benchmark::State& state) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        ArenaGeometry g = build_arena_geometry();
        triangles = (g.static_mesh.indices.size() + g.crowd.indices.size() + g.boat.indices.size()) / 3;
        benchmark::DoNotOptimize(g);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildArenaGeometry)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
