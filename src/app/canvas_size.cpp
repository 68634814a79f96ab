/*
 * Turns a page's CSS size and pixel ratio into whole canvas pixels, with one scale for both sides
 * so the page's shape holds up to rounding.
 */
#include "app/canvas_size.hpp"

#include <algorithm>
#include <cmath>

namespace {

double positive_or_one(double value) { return std::isfinite(value) && value > 0.0 ? value : 1.0; }

int pixels(double length) { return std::max(1, static_cast<int>(std::lround(length))); }

} // namespace

CanvasSize backing_store(double css_width, double css_height, double pixel_ratio) {
    const double width = std::max(positive_or_one(css_width), 1.0);
    const double height = std::max(positive_or_one(css_height), 1.0);
    const double ratio = positive_or_one(pixel_ratio);
    // Pixels grow with the square of the scale: a 640 x 360 page may reach sqrt(921600 / 230400) =
    // 2.
    const double within_budget = std::sqrt(PIXEL_BUDGET / (width * height));
    // A zoomed-out page (ratio below 1) keeps the screen's own, coarser pixels.
    const double scale = std::max(std::min(ratio, within_budget), std::min(ratio, 1.0));
    return {pixels(width * scale), pixels(height * scale)};
}
