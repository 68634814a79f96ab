// The capture checks without a window: the scene budget, the capture path,
// which captures check the skirt, and the skirt count over hand-made images.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "preview/checks.hpp"

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Navy and white sit well inside their own limits. Sky meets neither rule, since its red of 54 is
// too high for navy and too low for white, so the background adds nothing to either count.
constexpr Rgb NAVY_PIXEL{16, 38, 73};
constexpr Rgb WHITE_PIXEL{255, 255, 244};
constexpr Rgb SKY_PIXEL{54, 196, 247};

// A 640 x 480 image of sky with `navy` navy and `white` white pixels written
// row by row from the top-left corner of the skirt window.
struct Image640 {
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(640 * 480 * 4);

    Image640() {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) set(x, y, SKY_PIXEL);
    }
    // Pixels are four bytes each in rows without padding: (457, 283) starts at byte (283 * 640 +
    // 457) * 4 = 726308. Nothing checks the range, so x must stay below 640 and y below 480.
    void set(int x, int y, Rgb rgb) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 4];
        p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
    }
    // The window is 50 columns by 17 rows, 850 pixels in all. Navy comes first, then white, and
    // the rest stays sky: 44 and 551 leave 255 sky pixels. Counts adding up to more than 850 are
    // cut off.
    void fill_window(unsigned navy, unsigned white) {
        unsigned i = 0;
        for (int y = 283; y <= 299; ++y)
            for (int x = 457; x <= 506; ++x, ++i) {
                if (i < navy) set(x, y, NAVY_PIXEL);
                else if (i < navy + white) set(x, y, WHITE_PIXEL);
            }
    }
};

struct BudgetRow {
    FrameStats stats;
    bool within;
};

// Both limits are inclusive, and going over either one is enough to fail.
TEST(SceneBudget, AllowsThirtyFiveDrawsAndTwentyTwoThousandTriangles) {
    const BudgetRow rows[] = {
        {{35, 22000}, true}, {{0, 0}, true}, {{36, 0}, false}, {{0, 22001}, false}, {{36, 22001}, false},
    };
    for (const BudgetRow& row : rows)
        EXPECT_EQ(within_budget(row.stats), row.within) << row.stats.draw_calls << ", " << row.stats.triangles;
}

TEST(CapturePath, JoinsTheDirectoryAndNameAndRefusesWhatIsNotUtf8OrHoldsAZero) {
    EXPECT_EQ(capture_path("/tmp/shots", "home"), "/tmp/shots/home.png");
    EXPECT_EQ(capture_path("/tmp/shots/", "idle-00"), "/tmp/shots/idle-00.png");
    EXPECT_EQ(capture_path("截图", "cut"), "截图/cut.png");
    EXPECT_EQ(capture_path("/tmp/\xff", "home"), std::nullopt);
    // The length of 8 is given because the string would otherwise end at the zero byte and pass as
    // "/tmp/a".
    EXPECT_EQ(capture_path(std::string("/tmp/a\0b", 8), "home"), std::nullopt);
}

TEST(SkirtCheck, OnlyNamesBeginningWithIdle) {
    EXPECT_TRUE(checks_skirt("idle-00"));
    EXPECT_TRUE(checks_skirt("idle"));
    EXPECT_FALSE(checks_skirt("idl"));
    EXPECT_FALSE(checks_skirt("home"));
    EXPECT_FALSE(checks_skirt("xidle-00"));
}

struct SkirtRow {
    unsigned navy;
    unsigned white;
    bool visible;
};

// The failing rows miss by one pixel on one side at a time. An image with neither colour fails
// too, for want of white.
TEST(SkirtCheck, AtMost44NavyAndAtLeast551WhitePixelsPass) {
    const SkirtRow rows[] = {
        {44, 551, true}, {0, 850, true}, {45, 551, false}, {44, 550, false}, {0, 0, false},
    };
    for (const SkirtRow& row : rows) {
        Image640 image;
        image.fill_window(row.navy, row.white);
        const SkirtPixels pixels = count_skirt_pixels(image.rgba);
        EXPECT_EQ(pixels.navy, row.navy);
        EXPECT_EQ(pixels.white, row.white);
        EXPECT_EQ(pixels.visible(), row.visible) << row.navy << " navy, " << row.white << " white";
    }
}

TEST(SkirtCheck, CountsOnlyInsideTheWindow) {
    Image640 image;
    // These lines run just outside all four sides of the window, so a window one pixel too large
    // would raise a count above 1. The two pixels set afterwards are opposite inner corners, which
    // a window that starts late or ends early would miss.
    for (int x = 0; x < 640; ++x) image.set(x, 282, NAVY_PIXEL), image.set(x, 300, WHITE_PIXEL);
    for (int y = 0; y < 480; ++y) image.set(456, y, NAVY_PIXEL), image.set(507, y, WHITE_PIXEL);
    image.set(457, 283, NAVY_PIXEL);
    image.set(506, 299, WHITE_PIXEL);
    const SkirtPixels pixels = count_skirt_pixels(image.rgba);
    EXPECT_EQ(pixels.navy, 1u);
    EXPECT_EQ(pixels.white, 1u);
}

struct ColourRow {
    Rgb rgb;
    unsigned navy;
    unsigned white;
};

// All limits are strict. {51, 115, 62} is the last colour that is still navy, and the next three
// rows each move one channel by one and lose it.
TEST(SkirtCheck, NavyIsBlueAbove61GreenBelow116RedBelow52WhiteIsAllAbove180) {
    const ColourRow rows[] = {
        {{51, 115, 62}, 1, 0}, {{52, 115, 62}, 0, 0}, {{51, 116, 62}, 0, 0}, {{51, 115, 61}, 0, 0},
        {{181, 181, 181}, 0, 1}, {{180, 181, 181}, 0, 0}, {{181, 181, 180}, 0, 0},
    };
    for (const ColourRow& row : rows) {
        Image640 image;
        // This point lies inside the window and all else is sky, so each count is 0 or 1 by this
        // pixel alone.
        image.set(480, 290, row.rgb);
        const SkirtPixels pixels = count_skirt_pixels(image.rgba);
        EXPECT_EQ(pixels.navy, row.navy) << int(row.rgb[0]) << "," << int(row.rgb[1]) << "," << int(row.rgb[2]);
        EXPECT_EQ(pixels.white, row.white) << int(row.rgb[0]) << "," << int(row.rgb[1]) << "," << int(row.rgb[2]);
    }
}

TEST(SkirtCheck, MessageNamesTheCaptureAndBothCounts) {
    EXPECT_EQ(skirt_message("idle-07", {45, 551}), "Rin's white skirt lost occlusion in idle-07: 45 navy and 551 white pixels");
}

} // namespace
