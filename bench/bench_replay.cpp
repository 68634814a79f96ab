// Replays: what recording adds to a match's steps (the frame runs two steps),
// the time to read and verify a first-to-7 replay (kelvaro-sim --replay), and
// the size of replays per minute of play with the autopilot standing in for a
// human player.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "replay/encode.hpp"
#include "replay/read.hpp"
#include "replay/recorder.hpp"
#include "replay/verify.hpp"
#include "tennis/random.hpp"

namespace {

Settings match_settings(std::uint32_t seed, std::uint8_t level, std::uint8_t goal) {
    Settings s;
    s.seed = seed;
    s.sides = {static_cast<std::uint8_t>(seed % 4), static_cast<std::uint8_t>((seed / 4) % 4)};
    s.level = level;
    s.goal = goal;
    return s;
}

Replay recorded(const Settings& settings) {
    Recorder recorder(settings);
    Game game = new_game(settings);
    while (game.phase.kind != Phase::Won) {
        game.tick(STEP, game.autopilot());
        recorder.step(game);
    }
    return recorder.finish(0, {});
}

// Whole autopilot matches, without (0) and with (1) a recorder; items are steps.
void BM_MatchSteps(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    std::uint32_t seed = 113;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const Settings settings = match_settings(seed, 1, 5);
        state.PauseTiming();
        Recorder recorder(settings); // reserved at the match's start, outside the steps
        state.ResumeTiming();
        Game game = new_game(settings);
        while (game.phase.kind != Phase::Won) {
            game.tick(STEP, game.autopilot());
            if (recording) recorder.step(game);
            ++steps;
        }
        benchmark::DoNotOptimize(recorder.steps());
        seed = next_seed(seed);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_MatchSteps)->ArgName("recording")->Arg(0)->Arg(1);

// Reading and verifying a first-to-7 replay, as kelvaro-sim --replay does.
void BM_VerifyFirstTo7(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = encode(recorded(match_settings(113, 1, 7)));
    std::uint32_t steps = 0;
    for (auto _ : state) {
        const std::variant<Replay, Refusal> read = read_replay(bytes);
        const Replay& replay = std::get<Replay>(read);
        benchmark::DoNotOptimize(verify(replay).hash);
        steps = replay.ending.steps;
    }
    state.counters["steps"] = steps;
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_VerifyFirstTo7)->Unit(benchmark::kMillisecond);

// Encoding thirty first-to-7 matches at every level; the counter is the
// file size per minute of play.
void BM_EncodeSize(benchmark::State& state) {
    std::vector<Replay> replays;
    std::uint64_t steps = 0;
    std::uint32_t seed = 7;
    for (std::uint8_t match = 0; match < 30; ++match) {
        replays.push_back(recorded(match_settings(seed, match % 3, 7)));
        steps += replays.back().ending.steps;
        seed = next_seed(seed);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const Replay& replay : replays) bytes += encode(replay).size();
    }
    const double minutes = static_cast<double>(steps) * STEP / 60.0;
    state.counters["KB_per_minute"] = static_cast<double>(bytes) / 1024.0 / minutes;
    state.counters["minutes"] = minutes;
}
BENCHMARK(BM_EncodeSize)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
