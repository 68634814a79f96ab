// The browser's platform edges. The canvas fills the page and follows its
// size; the page's animation frames drive the frame loop (run_game returns and
// the runtime lives on until the loop is cancelled, then exits with status 0);
// and each save is copied from emscripten's file system into IndexedDB by
// web/page.js, which also mounts and loads it before the game starts. The
// first drawn frame is marked on the page's timeline.
#include "app/platform.hpp"

#include "app/app.hpp"

#include <emscripten/emscripten.h>
#include <raylib.h>

namespace {

// What the animation-frame callback needs between frames. Owned by the
// browser's main loop from run_interactive until the game ends.
struct BrowserLoop {
    std::unique_ptr<App> app;
    std::optional<std::uint64_t> budget;
    std::uint64_t frames = 0;
};

void animation_frame(void* data) {
    auto* loop = static_cast<BrowserLoop*>(data);
    if (!another_frame(*loop->app, loop->budget, loop->frames)) {
        emscripten_cancel_main_loop();
        std::unique_ptr<BrowserLoop> ended(loop);
        shut_down(std::move(ended->app));
        return;
    }
    run_frame(*loop->app);
    if (loop->frames++ == 0) EM_ASM(performance.mark('kelvaro-first-frame'););
}

} // namespace

void create_window(const char* title) {
    SetConfigFlags(FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE);
    InitWindow(EM_ASM_INT(return window.innerWidth;), EM_ASM_INT(return window.innerHeight;), title);
}

void pace_frames() {}

void run_interactive(std::unique_ptr<App> app, std::optional<std::uint64_t> budget) {
    auto loop = std::make_unique<BrowserLoop>(BrowserLoop{std::move(app), budget});
    emscripten_set_main_loop_arg(animation_frame, loop.release(), 0, false);
}

void persist_saves() { EM_ASM(Module.persistSaves();); }
