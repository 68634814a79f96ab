/*
 * Builds Tours in a wanted state, draws one frame of them off screen and measures the pixels read
 * back. Each render function ends in picture(), which holds the render target from loading to
 * unloading and returns a Snapshot. The functions that take a layout point or rectangle turn it
 * into window pixels as 160 + 1.5x and 1.5y, so they fit 1280 x 720 pictures only. Staging comes
 * first, since rendering takes the Tour as const.
 */
#include "hud_stage.hpp"

#include <algorithm>
#include <cstdlib>

#include "render/to_raylib.hpp"
#include <rlgl.h>
#include "render/scene_rules.hpp"

Record language(bool cn) {
    Record record;
    record.cn = cn;
    return record;
}

Tour on_screen(Screen screen, unsigned row, bool cn) {
    Tour tour(language(cn), 7);
    tour.go(screen, row);
    tour.update(0.5f, Pad{});  // half a second in: the bob and confetti have moved
    return tour;
}

Tour in_match(bool cn, std::uint32_t seed) {
    Tour tour(language(cn), seed);
    tour.hero = 1;
    tour.cpu = 2;
    tour.start();
    tour.update(STEP, Pad{});
    return tour;
}

bool play_until(Tour& tour, const std::function<bool(const Tour&)>& until, int frames) {
    tour.autopilot = true;
    for (int i = 0; i < frames; ++i) {
        // Tested before each step, so a condition that already holds costs no frame; the test
        // after the loop covers the state left by the last update.
        if (until(tour)) return true;
        tour.update(1.0f / 60.0f, Pad{});
        // Nothing here reads the outbox, so it is emptied each frame rather than left to grow over
        // thousands of them.
        tour.outbox.clear();
    }
    return until(tour);
}

namespace {

// Draws `frame` into an off-screen window-sized picture and reads it back.
template <typename Draw>
Snapshot picture(int width, int height, Draw frame) {
    RenderTexture2D target = LoadRenderTexture(width, height);
    BeginTextureMode(target);
    frame();
    // Blending lowered the target's alpha under translucent parts; the window
    // shows it opaque, so the saved picture should be too.
    rlDrawRenderBatchActive();
    // raylib collects draws, and the mask in force when they are sent applies. So the frame is
    // flushed before the mask narrows to alpha, and the rectangle before it opens again; otherwise
    // black would cover the colours.
    rlColorMask(false, false, false, true);
    DrawRectangle(0, 0, width, height, BLACK);
    rlDrawRenderBatchActive();
    rlColorMask(true, true, true, true);
    EndTextureMode();
    Snapshot shot = Snapshot::of_target(target);
    UnloadRenderTexture(target);
    return shot;
}

} // namespace

Prompts keyboard_prompts(const morvik_device_input::Config& config) {
    return {.device = PromptDevice::Keyboard, .keys = key_names(config)};
}

Snapshot render(const Hud& hud, const HudView& view, int width, int height) {
    Camera3D camera = scene_camera(view.tour, static_cast<float>(width) / static_cast<float>(height));
    return picture(width, height, [&] {
        ClearBackground(color(BACKDROP));
        hud.draw(view, camera, width, height);
    });
}

Snapshot render(const Hud& hud, const Tour& tour, int width, int height) {
    return render(hud, {tour, PAD_PROMPTS}, width, height);
}

Snapshot render_expected(const Hud& hud, const std::function<void(const Painter&)>& draw, const Prompts& prompts) {
    const Tour unseen(Record{}, 0);  // a Painter needs a view; the callback draws only what it draws
    const Painter painter(hud.font, {unseen, prompts}, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    return picture(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT, [&] {
        ClearBackground(color(BACKDROP));
        draw(painter);
    });
}

Snapshot render_over_scene(Scene& scene, const Hud& hud, const Tour& tour) {
    // Drawn before picture() opens its own target; the camera it returns then places the HUD over
    // the same view.
    Camera3D camera = scene.draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    return picture(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT, [&] {
        scene.present(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
        hud.draw({tour, PAD_PROMPTS}, camera, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    });
}

Hex layout_pixel(const Snapshot& shot, float x, float y) {
    // The casts cut off fractions: layout (60, 133) is window (250, 199.5) and reads row 199.
    return shot.at(static_cast<int>(160.0f + x * 1.5f), static_cast<int>(y * 1.5f));
}

bool same_pixels(const Snapshot& a, const Snapshot& b, float x, float y, float w, float h) {
    for (int py = static_cast<int>(y * 1.5f); py < static_cast<int>((y + h) * 1.5f); ++py)
        for (int px = static_cast<int>(160.0f + x * 1.5f); px < static_cast<int>(160.0f + (x + w) * 1.5f); ++px)
            if (a.at(px, py) != b.at(px, py)) return false;
    return true;
}

std::pair<int, int> ink_extent(const Snapshot& shot, Rectangle area, Hex hex) {
    // The first matching pixel replaces both starting values; with none, {width, -1} comes back,
    // which ink_width turns into 0.
    int first = shot.width();
    int last = -1;
    for (int y = static_cast<int>(area.y * 1.5f); y < static_cast<int>((area.y + area.height) * 1.5f); ++y)
        for (int x = static_cast<int>(160.0f + area.x * 1.5f);
             x < static_cast<int>(160.0f + (area.x + area.width) * 1.5f); ++x)
            if (near_colour(shot.at(x, y), hex, 6)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

int ink_width(const Snapshot& shot, Rectangle area, Hex hex) {
    auto [first, last] = ink_extent(shot, area, hex);
    return last < 0 ? 0 : last - first + 1;
}

float text_width(const Hud& hud, const char* label, float size) {
    float pixels = size * 1.5f;
    return MeasureTextEx(hud.font, label, pixels, pixels * 0.024f).x;
}

bool near_colour(Hex a, Hex b, int tolerance) {
    // Channels are compared one by one as signed ints, so a difference can go below zero before
    // abs.
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}
