// kelvaro-floor: the cost of a frame that does nothing. It opens the window
// exactly as the game does and times frames that only clear, present and end,
// printing the game benchmark's own two lines, so the game's figures can be
// read as ratios to this floor measured in the same run and window. Without
// "KELVARO_BENCH" it presents one such frame and ends: a bare window, the
// reference for the game's start-up time and memory.
//
//   KELVARO_BENCH=900 kelvaro-floor

#include <cstdio>

#include "app/app.hpp"
#include "preview/bench.hpp"
#include <raylib.h>

namespace {

FrameStats empty_frame() {
    BeginDrawing();
    ClearBackground({54, 196, 247, 255});
    return {};
}

} // namespace

int main() {
    const auto value = process_env("KELVARO_BENCH");
    if (!open_window(true)) return 0;
    if (!value) {
        empty_frame();
        EndDrawing();
    } else if (const std::optional<std::size_t> frames = bench_frames(*value)) {
        if (const std::optional<std::string> refused = bench_frames_refused(*value)) std::fprintf(stderr, "%s\n", refused->c_str());
        std::fputs(time_frames(*frames, empty_frame).lines().c_str(), stdout);
    }
    CloseWindow();
    return 0;
}
