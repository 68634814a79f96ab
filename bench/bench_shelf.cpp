// What keeping a replay costs at the end of a match: the file written and
// flushed to disk, the directory flushed, its fifty replays read back and the
// oldest deleted (shelve, on the replay shelf's own thread in the game). The
// time is wall time: the flushes wait on the disk, not the processor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/replay_shelf.hpp"
#include "front/tour.hpp"

namespace {

Replay played_match() {
    Tour tour(Record{}, 113);
    tour.autopilot = true;
    tour.start();
    while (tour.screen == Screen::Match) {
        tour.update(1.0f / 60.0f, Pad{});
        tour.outbox.clear();
    }
    return *tour.finished;
}

void BM_ShelveBesideFifty(benchmark::State& state) {
    char name[] = "/tmp/kelvaro-bench-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::filesystem::path dir = name;
    Replay replay = played_match();
    for (int i = 0; i < 50; ++i) {
        replay.career.date = 1'700'000'000 + i;
        shelve(dir, replay, 0);
    }
    std::int64_t date = 1'800'000'000;
    for (auto _ : state) {
        replay.career.date = ++date;
        shelve(dir, replay, 0);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ShelveBesideFifty)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
