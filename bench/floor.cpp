// kelvaro-floor: the cost of a frame that does nothing. It opens the window
// exactly as the game does and times frames that only clear, present and end,
// printing the game benchmark's own two lines, so the game's figures can be
// read as ratios to this floor measured in the same run and window.
//
//   KELVARO_BENCH=900 kelvaro-floor

#include <cstdio>

#include "app/app.hpp"
#include "preview/bench.hpp"
#include "raylib.h"

int main() {
    const auto value = process_env("KELVARO_BENCH");
    const std::optional<std::size_t> frames = bench_frames(value.value_or(""));
    if (!open_window(true)) return 0;
    if (frames) {
        const FrameSeries series = time_frames(*frames, [] {
            BeginDrawing();
            ClearBackground({54, 196, 247, 255});
            return FrameStats{};
        });
        std::fputs(series.lines().c_str(), stdout);
    }
    CloseWindow();
    return 0;
}
