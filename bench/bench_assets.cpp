// The asset check's share of start-up: finding the game's tree by its
// manifest and reading every file of it through the checksum, over the
// checkout's assets/, which the build generated.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "app/assets.hpp"

namespace {

const Whereabouts CHECKOUT{KELVARO_SOURCE_DIR, ""};

std::uint64_t tree_bytes() {
    std::uint64_t bytes = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(CHECKOUT.working / "assets"))
        if (file.is_regular_file()) bytes += file.file_size();
    return bytes;
}

// What start-up does: the lookup and one read of every file, from the page cache.
void BM_FindAndCheckTheTree(benchmark::State& state) {
    for (auto _ : state) {
        const FoundAssets found = find_assets(CHECKOUT, KELVARO_VERSION);
        if (found.tree.root.empty() || !found.lines.empty()) state.SkipWithError("the checkout's tree does not pass");
        benchmark::DoNotOptimize(found.tree.refused.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tree_bytes()));
}
BENCHMARK(BM_FindAndCheckTheTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
