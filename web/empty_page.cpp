// The baseline of the browser frame-rate figures (bench/web_bench.py): a
// raylib page that opens a canvas the size of the page, as the game does, and
// draws nothing, in the same kind of animation-frame loop (src/app/browser.cpp),
// marking its first frame the same way.
#include <emscripten/emscripten.h>
#include <raylib.h>

namespace {

struct EmptyPage {
    bool drawn = false;
};

void animation_frame(void* data) {
    auto* page = static_cast<EmptyPage*>(data);
    BeginDrawing();
    ClearBackground(BLACK);
    EndDrawing();
    if (!page->drawn) EM_ASM(performance.mark('kelvaro-first-frame'););
    page->drawn = true;
}

} // namespace

int main() {
    static EmptyPage page;
    SetTraceLogLevel(LOG_WARNING);
    // Not resizable for raylib, as the game's: raylib's own resizing would ask
    // emscripten's GLFW to size a window the screen's size, which it takes
    // into full screen without a gesture to allow it.
    SetConfigFlags(FLAG_VSYNC_HINT);
    InitWindow(EM_ASM_INT(return window.innerWidth;), EM_ASM_INT(return window.innerHeight;), "Empty page");
    emscripten_set_main_loop_arg(animation_frame, &page, 0, false);
    return 0;
}
