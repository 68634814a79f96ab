// The front end's frames of whole autopilot matches (Tour::update at 60 frames
// a second: two simulation steps, their effects and cues), without (0) and
// with (1) the match's recording, which every match played in the game has.
// Items are frames; the difference per frame is what recording adds to one.
#include <benchmark/benchmark.h>

#include "front/tour.hpp"

namespace {

void BM_MatchFrames(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    Tour tour(Record{}, 113);
    tour.autopilot = true;
    const Pad idle;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tour.start(); // reserves the recording, outside the frames
        if (!recording) tour.recorder.reset();
        state.ResumeTiming();
        while (tour.screen == Screen::Match) {
            tour.update(1.0f / 60.0f, idle);
            tour.outbox.clear();
            ++frames;
        }
        benchmark::DoNotOptimize(tour.finished);
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_MatchFrames)->ArgName("recording")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
