// Start-up cost of the mesh builder: the exact-bit vertex dedupe every
// primitive goes through, a dense globe, and the scene's ball with its seam.

#include <benchmark/benchmark.h>

#include "mesh/mesh.hpp"
#include "render/scene_meshes.hpp"

// Every vertex is looked up twice: once new, once found again.
static void BM_VertexDedupe(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Geometry g;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(g.vertex({static_cast<float>(i), 0.5f, -1}, 0x808080));
        }
        benchmark::DoNotOptimize(g);
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_VertexDedupe)->Arg(1024)->Arg(60000);

static void BM_Globe(benchmark::State& state) {
    for (auto _ : state) {
        Geometry g;
        g.globe({0, 1, 0}, {1, 1, 1}, 0xebff19, 64, 32);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_Globe)->Unit(benchmark::kMicrosecond);

static void BM_BallGeometry(benchmark::State& state) {
    for (auto _ : state) {
        Geometry g = ball_geometry();
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_BallGeometry)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
