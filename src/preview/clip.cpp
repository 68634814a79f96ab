// Drawing a frame takes a few milliseconds on a graphics card; packing it as
// a PNG takes a hundred on one core. So each frame is packed on a thread of
// its own while the next ones are drawn, as many at once as the process has
// cores to run on, and a frame waits for the oldest packing before it starts
// another.
#include "preview/clip.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <system_error>
#include <thread>

#include "app/app.hpp"
#include "app/platform.hpp"
#include "preview/capture.hpp"
#include "preview/step.hpp"

namespace {

std::filesystem::path frame_path(const std::filesystem::path& dir, unsigned frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06u.png", frame);
    return dir / name;
}

} // namespace

int write_clip(App& app, const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "Unable to create the frames directory %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    RenderTarget target(CLIP_WIDTH, CLIP_HEIGHT);
    if (!target.valid()) {
        std::fprintf(stderr, "Unable to draw the frames off-screen\n");
        return 1;
    }
    SetTextureFilter(target.texture.texture, TEXTURE_FILTER_BILINEAR);

    const std::size_t packers = std::clamp<std::size_t>(usable_cores(), 1, 8);
    std::deque<std::thread> packing;
    std::atomic<unsigned> unwritten{0}; // a frame that could not be written, 0 while none
    unsigned frames = 0;
    for (;;) {
        preview_step(app); // a sixtieth of a second, nothing saved, no rumble
        if (app.tour.screen != Screen::Watch || unwritten != 0) break;
        if (packing.size() == packers) {
            packing.front().join();
            packing.pop_front();
        }
        const unsigned frame = ++frames;
        packing.emplace_back([picture = frame_picture(app, target), path = frame_path(dir, frame), frame, &unwritten] {
            if (!ExportImage(picture.image, path.c_str())) unwritten = frame;
        });
    }
    for (std::thread& packer : packing) packer.join();
    if (const unsigned frame = unwritten) {
        std::fprintf(stderr, "Unable to write the frame %s\n", frame_path(dir, frame).c_str());
        return 1;
    }
    std::printf("%u frames in %s\n", frames, dir.c_str());
    return 0;
}
