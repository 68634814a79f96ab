/*
 * Times autopilot play, starting a new match whenever one has reached its Result screen, and holds
 * the series' draw counts to the budget.
 */
#include "preview/bench.hpp"

#include <cstdio>

#include "app/app.hpp"
#include "core/fatal.hpp"
#include "preview/step.hpp"

void run_benchmark(App& app, std::size_t frames, const SceneBudget& budget) {
    app.tour.autopilot = true;
    app.tour.start();
    const FrameSeries series = time_frames(frames, [&app] {
        if (app.tour.screen == Screen::Result) app.tour.start();
        preview_step(app);
        draw_frame(app, GetScreenWidth(), GetScreenHeight());
        return frame_stats();
    });
    // Checked first, so a run over budget prints no result lines.
    if (!within_budget({series.draws, series.triangles}, budget)) fatal("scene budget exceeded");
    std::fputs(series.lines().c_str(), stdout);
    std::fflush(stdout);
}
