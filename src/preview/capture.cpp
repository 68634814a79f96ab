/*
 * Draws the App's current frame into an off-screen target, copies it back to the CPU and turns it
 * into an upright, opaque picture. A capture then runs its checks around writing that picture to
 * disk: the skirt check comes before the file, the budget check after it. A failed check ends the
 * run through fatal.
 */
#include "preview/capture.hpp"

#include <cstdio>
#include <span>
#include <string>

#include "app/app.hpp"
#include "core/fatal.hpp"
#include "preview/checks.hpp"
#include <raylib.h>

namespace {

constexpr int RGBA_8 = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;

void check_skirt(const Image& image, std::string_view name) {
    // Validity and format come first because the byte count below rests on the image's size and on
    // 4 bytes per pixel.
    if (!IsImageValid(image)) fatal("assertion failed: rl::IsImageValid(image)");
    if (image.format != RGBA_8) fatal("skirt check needs an 8-bit RGBA image, not pixel format " + std::to_string(image.format));
    const std::size_t bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    const SkirtPixels pixels = count_skirt_pixels({static_cast<const std::uint8_t*>(image.data), bytes});
    if (!pixels.visible()) fatal(skirt_message(name, pixels));
}

// The window has no alpha, but translucent HUD layers leave the target's alpha
// below 255: make every pixel opaque so the file shows what the window shows.
void make_opaque(Image& image) {
    if (image.format != RGBA_8) return;
    auto* pixels = static_cast<std::uint8_t*>(image.data);
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = 255;
}

} // namespace

Picture frame_picture(App& app, RenderTarget& target) {
    const int width = target.width();
    const int height = target.height();
    // The scene is drawn before the target is bound, and the camera it returns is what the HUD
    // needs; present then puts the scene into the target, under the HUD.
    const Camera3D camera = app.scene->draw(app.tour, width, height);
    BeginDrawing();
    BeginTextureMode(target.texture);
    app.scene->present(width, height);
    app.hud->draw(app.hud_view(), camera, width, height);
    EndTextureMode();
    EndDrawing();
    // The picture owns this CPU copy. It is flipped before anyone counts rows, since the skirt
    // check measures them from the top.
    Picture picture(LoadImageFromTexture(target.texture.texture));
    ImageFlipVertical(&picture.image); // render textures are stored bottom-up
    make_opaque(picture.image);
    return picture;
}

void capture(App& app, std::string_view directory, std::string_view name, int width, int height,
             const SceneBudget& budget) {
    RenderTarget target(width, height);
    if (!target.valid()) fatal("assertion failed: rl::IsRenderTextureValid(target)");
    SetTextureFilter(target.texture.texture, TEXTURE_FILTER_BILINEAR);
    const std::optional<std::string> path = capture_path(directory, name);
    // Settled before anything is drawn, so an unusable name costs no frame.
    if (!path) fatal("capture path is not valid UTF-8 or holds a zero byte");

    {
        const Picture picture = frame_picture(app, target);
        if (checks_skirt(name)) check_skirt(picture.image, name);
        if (!ExportImage(picture.image, path->c_str())) fatal("assertion failed: rl::ExportImage(image, output.as_ptr())");
    }
    const FrameStats stats = frame_stats();
    // name is a view that need not end in a zero byte, hence the explicit length.
    std::printf("%.*s %dx%d draws/triangles (%d, %d)\n", static_cast<int>(name.size()), name.data(), width, height,
                stats.draw_calls, stats.triangles);
    std::fflush(stdout);
    // Last on purpose: a frame over budget still leaves its PNG and its result line to look at.
    if (!within_budget(stats, budget)) fatal("scene budget exceeded");
}
