#pragma once
// One capture: the App's frame rendered off-screen at a fixed size, checked,
// written as a PNG and reported as a result line on standard output. The
// capture sequence calls it for every image it takes; the clip writer draws
// its frames the same way (frame_picture).

#include <string_view>

#include <raylib.h>

#include "preview/checks.hpp"
#include "render/gpu.hpp"

struct App;

// Stops the program with a message when the frame breaks `budget` or, for an
// idle capture, hides RIN's skirt.
void capture(App& app, std::string_view directory, std::string_view name, int width, int height,
             const SceneBudget& budget = {});

// A CPU image, unloaded when it goes.
struct Picture {
    Image image;
    explicit Picture(Image loaded) : image(loaded) {}
    Picture(Picture&& other) noexcept : image(other.image) { other.image = Image{}; }
    Picture(const Picture&) = delete;
    Picture& operator=(Picture&&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() { UnloadImage(image); }
};

// The frame exactly as the window would show it, drawn into `target` (a
// valid one) and read back top row first, every pixel opaque.
Picture frame_picture(App& app, RenderTarget& target);
