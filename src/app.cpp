/*
 * Opens the raylib window, fills one App on the heap and, outside preview mode, redraws a black
 * screen until the window closes or the frame budget is spent. run_game stamps last_time just
 * before the loop, so the first frame's time leaves out opening the window and loading the record.
 * The App is released before the window closes.
 */
#include "app.hpp"

#include <algorithm>
#include <memory>
#include <raylib.h>

namespace {

constexpr float MAX_FRAME_TIME = 0.075f;
constexpr int TRACE_WARNINGS_AND_ERRORS = 4;
constexpr unsigned VSYNC_HINT = 0x40;

// Without a budget there is no limit; a budget of 2 passes at 0 and 1 frames and stops at 2.
bool budget_left(const std::optional<std::uint64_t>& budget, std::uint64_t frames) {
    return !budget || frames < *budget;
}

void run_frames(App& app, const std::optional<std::uint64_t>& budget) {
    std::uint64_t frames = 0;
    while (!WindowShouldClose() && budget_left(budget, frames)) {
        const double now = GetTime();
        const double previous = app.last_time;
        app.last_time = now;
        app.step(clamp_frame_time(now, previous), false);
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
        ++frames;
    }
}

}  // namespace

void App::step(float /*dt*/, bool /*preview*/) {}

// A gap of 0.2 s becomes 0.075, a negative one 0.
float clamp_frame_time(double now, double previous) {
    return std::clamp(static_cast<float>(now - previous), 0.0f, MAX_FRAME_TIME);
}

int run_game(const EnvLookup& env) {
    const Options options = read_options(env);
    SetTraceLogLevel(TRACE_WARNINGS_AND_ERRORS);
    SetConfigFlags(VSYNC_HINT);
    InitWindow(0, 0, "Kelvaro Tennis");
    if (!IsWindowReady()) return 0;
    SetExitKey(0);
    if (!options.preview) SetTargetFPS(60);

    auto app = std::make_unique<App>();
    if (options.preview) {
        app->record = Record::decode(std::nullopt, options.cn);
    } else {
        app->save_file = save_path(options.save_dir);
        app->record = load(app->save_file, options.cn);
    }
    app->last_time = GetTime();

    if (!options.preview) run_frames(*app, frame_budget(env));

    app.reset();
    CloseWindow();
    return 0;
}
