// The baseline of the browser frame-rate figures: a raylib page that opens a
// canvas the size of the game's and draws nothing, driven by the same
// animation-frame loop as the game (src/app/browser.cpp).
#include <emscripten/emscripten.h>
#include <raylib.h>

namespace {

void animation_frame() {
    BeginDrawing();
    ClearBackground(BLACK);
    EndDrawing();
}

}  // namespace

int main() {
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE);
    InitWindow(EM_ASM_INT(return window.innerWidth;), EM_ASM_INT(return window.innerHeight;), "Empty page");
    emscripten_set_main_loop(animation_frame, 0, false);
    return 0;
}
