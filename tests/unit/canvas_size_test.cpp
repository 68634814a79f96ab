// The browser canvas's backing store: sharp on dense screens within the
// desktop's pixel budget, never coarser than the page's CSS pixels on an
// ordinary screen, and sane for odd readings of the page.

#include "app/canvas_size.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Case {
    const char* what;
    double css_width, css_height, ratio;
    CanvasSize expected;
};

TEST(CanvasSize, FollowsThePixelRatioWithinTheBudget) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"an ordinary desktop window", 1280, 720, 1, {1280, 720}},
        {"a larger one keeps its pixels past the budget", 1920, 1080, 1, {1920, 1080}},
        {"a small window on a dense screen, exactly the budget", 640, 360, 2, {1280, 720}},
        {"the same window at ratio 3: capped at the budget", 640, 360, 3, {1280, 720}},
        {"a dense screen already at the budget", 1280, 720, 2, {1280, 720}},
        {"a portrait phone at ratio 3", 390, 844, 3, {653, 1412}},
        {"a phone at ratio 2 under the budget", 360, 640, 2, {720, 1280}},
        {"a zoomed-out page: its device pixels", 3840, 2160, 0.5, {1920, 1080}},
        {"an empty page", 0, 0, 2, {2, 2}},
        {"no ratio reported", 800, 600, nan, {800, 600}},
        {"a negative ratio", 800, 600, -2, {800, 600}},
    };
    for (const Case& c : cases) {
        const CanvasSize size = backing_store(c.css_width, c.css_height, c.ratio);
        EXPECT_EQ(size, c.expected) << c.what << ": " << size.width << " x " << size.height;
    }
}

TEST(CanvasSize, DrawsNoMoreThanTheBudgetOrOnePixelPerCssPixelAndKeepsTheShape) {
    for (double ratio : {1.25, 1.5, 2.0, 2.625, 3.0, 4.0})
        for (double width : {320.0, 390.0, 412.0, 768.0, 1024.0})
            for (double height : {568.0, 844.0, 915.0, 1366.0}) {
                const CanvasSize size = backing_store(width, height, ratio);
                const double drawn = static_cast<double>(size.width) * size.height;
                // One row or column of rounding at most beyond the larger of the two.
                EXPECT_LE(drawn, std::max(PIXEL_BUDGET, width * height) + size.width + size.height)
                    << width << "x" << height << "@" << ratio;
                EXPECT_GE(size.width, width - 0.5) << width << "x" << height << "@" << ratio;
                EXPECT_NEAR(static_cast<double>(size.width) / size.height, width / height, 0.01);
            }
}

} // namespace
