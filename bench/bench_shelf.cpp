// What keeping a replay costs at the end of a match: the file written and
// flushed to disk, the directory flushed, its fifty replays read back and the
// oldest deleted (shelve, on the replay shelf's own thread in the game). The
// time is wall time: the flushes wait on the disk, not the processor. And what
// the frame that opens the REPLAYS list spends reading the kept replays into
// its rows (read_shelf), and the one that opens a replay checking it
// (open_replay plays it through once).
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

// A scratch directory holding fifty replays of one match, removed when it goes.
class Shelf {
public:
    Shelf() {
        char name[] = "/tmp/kelvaro-bench-XXXXXX";
        if (mkdtemp(name) == nullptr) return;
        dir = name;
        for (int i = 0; i < 50; ++i) {
            replay.career.date = 1'700'000'000 + i;
            shelve(dir, replay, 0);
        }
    }
    ~Shelf() {
        std::error_code error;
        if (!dir.empty()) std::filesystem::remove_all(dir, error);
    }
    Shelf(const Shelf&) = delete;
    Shelf& operator=(const Shelf&) = delete;

    std::filesystem::path dir; // empty when it could not be made
    Replay replay = played_match();
};

void BM_ShelveBesideFifty(benchmark::State& state) {
    Shelf shelf;
    if (shelf.dir.empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    std::int64_t date = 1'800'000'000;
    for (auto _ : state) {
        shelf.replay.career.date = ++date;
        shelve(shelf.dir, shelf.replay, 0);
    }
}
BENCHMARK(BM_ShelveBesideFifty)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTheListOfFifty(benchmark::State& state) {
    Shelf shelf;
    if (shelf.dir.empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(read_shelf(shelf.dir, 0));
}
BENCHMARK(BM_ReadTheListOfFifty)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenOneToWatch(benchmark::State& state) {
    Shelf shelf;
    if (shelf.dir.empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::filesystem::path file = shelf.dir / replay_file_name(shelf.replay);
    for (auto _ : state) benchmark::DoNotOptimize(open_replay(file));
    state.counters["steps"] = shelf.replay.ending.steps;
}
BENCHMARK(BM_OpenOneToWatch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
