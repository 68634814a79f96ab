#pragma once
// Frame-cost measurement: a warm-up, then N timed frames whose "work" and
// "frame" times and largest draw counts make the two result lines.
// run_benchmark times the game's own frames; kelvaro-floor times empty ones
// through the same time_frames, so both print comparable lines.

#include <cstddef>

#include "preview/checks.hpp"
#include "preview/stats.hpp"
#include <raylib.h>
#include "render/gpu.hpp"

struct App;

// Runs WARM_UP_FRAMES + frames frames. draw() does everything a frame does up
// to EndDrawing and returns the frame's draw counters; the clock runs from
// before draw() to after it ("work") and to after EndDrawing ("frame").
template <class DrawFrame>
FrameSeries time_frames(std::size_t frames, DrawFrame&& draw) {
    FrameSeries series;
    series.reserve(frames);
    for (std::size_t i = 0; i < WARM_UP_FRAMES + frames; ++i) {
        const double t0 = GetTime();
        const FrameStats stats = draw();
        const double drawn = GetTime();
        EndDrawing();
        const double ended = GetTime();
        if (i >= WARM_UP_FRAMES) series.add(elapsed_ms(t0, drawn), elapsed_ms(t0, ended), stats.draw_calls, stats.triangles);
    }
    return series;
}

// The autopilot plays matches, one after another, while the frames are timed;
// prints both lines, or stops when a frame broke the scene budget.
void run_benchmark(App& app, std::size_t frames, const SceneBudget& budget = {});
