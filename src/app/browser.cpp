// The browser's platform edges. The canvas fills the page; at every frame its
// backing store is sized to the page (canvas_size.hpp), whatever resized the
// page in between: a window, the browser's own full screen or the page's
// (web/shell.html). The page's animation frames drive the frame loop
// (run_game returns and the runtime lives on until the loop is cancelled, then
// exits with status 0); each save is copied from emscripten's file system into
// IndexedDB by web/page.js, which also mounts and loads it before the game
// starts; and the menus offer no QUIT, since leaving is closing the tab. The
// first drawn frame is marked on the page's timeline.
#include "app/platform.hpp"

#include "app/app.hpp"
#include "app/canvas_size.hpp"

#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <raylib.h>

namespace {

// What the animation-frame callback needs between frames. Owned by the
// browser's main loop from run_interactive until the game ends.
struct BrowserLoop {
    std::unique_ptr<App> app;
    std::optional<std::uint64_t> budget;
    std::uint64_t frames = 0;
};

// The backing store the page's size and pixel ratio call for now.
CanvasSize page_backing_store() {
    return backing_store(EM_ASM_DOUBLE(return window.innerWidth;), EM_ASM_DOUBLE(return window.innerHeight;),
                         EM_ASM_DOUBLE(return window.devicePixelRatio;));
}

// Gives the canvas the page's backing store when it has another. raylib
// learns of it through its own window-size handler, as GLFW would call it;
// the game never asks GLFW to size the window, whose emscripten version
// takes a window the size of the screen into element full screen by itself.
void follow_the_page() {
    const CanvasSize size = page_backing_store();
    if (size == CanvasSize{GetScreenWidth(), GetScreenHeight()}) return;
    emscripten_set_canvas_element_size("#canvas", size.width, size.height);
    GLFWwindow* window = glfwGetCurrentContext();
    const GLFWwindowsizefun raylib_resized = glfwSetWindowSizeCallback(window, nullptr);
    glfwSetWindowSizeCallback(window, raylib_resized);
    if (raylib_resized) raylib_resized(window, size.width, size.height);
}

void animation_frame(void* data) {
    auto* loop = static_cast<BrowserLoop*>(data);
    if (!another_frame(*loop->app, loop->budget, loop->frames)) {
        emscripten_cancel_main_loop();
        std::unique_ptr<BrowserLoop> ended(loop);
        shut_down(std::move(ended->app));
        return;
    }
    follow_the_page();
    run_frame(*loop->app);
    if (loop->frames++ == 0) EM_ASM(performance.mark('kelvaro-first-frame'););
}

} // namespace

// Not resizable as raylib sees it: its own resize handling would size the
// canvas in CSS pixels and through GLFW. follow_the_page does it instead.
void create_window(const char* title) {
    SetConfigFlags(FLAG_VSYNC_HINT);
    const CanvasSize size = page_backing_store();
    InitWindow(size.width, size.height, title);
}

void pace_frames() {}

void run_interactive(std::unique_ptr<App> app, std::optional<std::uint64_t> budget) {
    auto loop = std::make_unique<BrowserLoop>(BrowserLoop{std::move(app), budget});
    emscripten_set_main_loop_arg(animation_frame, loop.release(), 0, false);
}

void persist_saves() { EM_ASM(Module.persistSaves();); }

std::thread off_the_frame(std::function<void()> job) {
    job();
    return {};
}

std::size_t usable_cores() { return 1; }

bool offers_quit() { return false; }
