// The desktop's platform edges: a resizable window at the display's size, 60
// frames per second paced by raylib, and a loop that holds the thread until
// the game ends.
#include "app/platform.hpp"

#include "app/app.hpp"

#include <raylib.h>

void create_window(const char* title) {
    SetConfigFlags(FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE);
    InitWindow(0, 0, title);
}

void pace_frames() { SetTargetFPS(60); }

void run_interactive(std::unique_ptr<App> app, std::optional<std::uint64_t> budget) {
    std::uint64_t frames = 0;
    while (!WindowShouldClose() && another_frame(*app, budget, frames)) {
        run_frame(*app);
        ++frames;
    }
    shut_down(std::move(app));
}

void persist_saves() {}

bool offers_quit() { return true; }
