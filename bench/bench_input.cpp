// The input library's per-frame cost: map_input on a keyboard set and two gamepads,
// and a whole Input::poll over four fake event devices, idle and with events.

#include <benchmark/benchmark.h>

#include "fake_kernel.hpp"
#include "fake_window.hpp"
#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;

namespace {

void BM_MapInput(benchmark::State& state) {
    mdi::Config config = mdi::default_config();
    mdi::RawInput raw;
    for (const char* key : {"Space", "KeyW", "KeyR"}) mdi::add_key(raw.keys, *mdi::key_index(key));
    mdi::GamepadState first, second;
    first.axes = {0.4f, -0.3f, 0.1f, 0.0f, 0.6f, 0.0f};
    first.controls[1] = first.controls[11] = true;
    second.axes = {-0.7f, 0.2f, 0.0f, 0.9f, 0.0f, 0.3f};
    second.controls[0] = true;
    raw.gamepads = {first, second};
    for (auto _ : state) benchmark::DoNotOptimize(mdi::map_input(config, raw));
}
BENCHMARK(BM_MapInput);

// Three gamepads and a system-key device; `events` records per gamepad queued before each poll.
void poll_four_devices(benchmark::State& state, int events) {
    mdi::testing::FakeDevInput kernel;
    mdi::testing::FakeWindow window;
    for (const char* entry : {"event0", "event1", "event2"}) kernel.add_gamepad(entry, entry);
    kernel.add_system_keys("event3", "gpio-keys");
    mdi::Input input(mdi::default_config(), kernel, window);
    double now = 0.0;
    int value = 0;
    for (auto _ : state) {
        for (const char* entry : {"event0", "event1", "event2"})
            for (int i = 0; i < events; ++i) kernel.axis(entry, ABS_X, value++ & 255);
        benchmark::DoNotOptimize(input.poll(now += 1.0 / 60.0));
    }
}

void BM_PollIdle(benchmark::State& state) { poll_four_devices(state, 0); }
void BM_PollBusy(benchmark::State& state) { poll_four_devices(state, 8); }
BENCHMARK(BM_PollIdle);
BENCHMARK(BM_PollBusy);

} // namespace

BENCHMARK_MAIN();
