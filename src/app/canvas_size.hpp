#pragma once
// How many pixels the browser's canvas holds for a page of a given CSS size
// on a screen of a given device pixel ratio: one per device pixel, so text
// and edges stay sharp on dense screens, up to the desktop's budget of
// 1280 x 720 pixels, so a phone draws no more than a desktop window does; past
// the budget one per CSS pixel, as a page without this rule had (one per
// device pixel where those are fewer, on a zoomed-out page). The browser's
// platform edge sizes the canvas by it every frame; the desktop's unit tests
// build it too.

inline constexpr double PIXEL_BUDGET = 1280.0 * 720.0;

struct CanvasSize {
    int width = 1;
    int height = 1;
    bool operator==(const CanvasSize&) const = default;
};

// Sizes that are not positive numbers count as 1 CSS pixel; a ratio that is
// not a positive number as 1.
CanvasSize backing_store(double css_width, double css_height, double pixel_ratio);
