// The HUD's window-free layout rules: the fitted frame, the footer strip,
// fades, button names, bar and wedge corners, Home's ribbons, label limits.

#include <gtest/gtest.h>

#include <vector>

#include <array>
#include <cmath>
#include <string>

#include "ui/layout.hpp"
#include "ui/line.hpp"

namespace {

// A window size in pixels and what it must give: the frame's scale, its top-left offset in pixels,
// and the middle of the footer text in layout units.
struct FrameCase {
    float width, height, scale, ox, oy, footer_mid;
};

TEST(HudLayout, FrameFitsAndCentresTheLayoutInTheWindow) {
    // The smaller of width/640 and height/480 is the scale, and the spare pixels are split evenly.
    // 1280x720 gives min(2, 1.5) = 1.5 and (1280 - 960) / 2 = 160. The footer's middle is 20 units
    // above the window's bottom edge, not the frame's: (640 - 140) / 0.75 - 20 = 646.67 in the
    // tall window.
    const FrameCase cases[] = {
        {640, 480, 1.0f, 0, 0, 460},
        {1280, 720, 1.5f, 160, 0, 460},
        // Tall window: margins above and below, footer text below the frame.
        {480, 640, 0.75f, 0, 140, 2000.0f / 3.0f - 20.0f},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LayoutFrame frame = fit_frame(c.width, c.height);
        EXPECT_FLOAT_EQ(frame.scale, c.scale);
        EXPECT_FLOAT_EQ(frame.ox, c.ox);
        EXPECT_FLOAT_EQ(frame.oy, c.oy);
        EXPECT_FLOAT_EQ(footer_mid(c.height, frame), c.footer_mid);
    }
    EXPECT_GT(footer_mid(640, fit_frame(480, 640)), LAYOUT_HEIGHT);
}

TEST(HudLayout, FooterStripIsTheCeilingOf38Units) {
    EXPECT_EQ(footer_strip_height(1.5f), 57);
    EXPECT_EQ(footer_strip_height(1.0f), 38);
    EXPECT_EQ(footer_strip_height(0.75f), 29);  // 28.5 rounds up
}

TEST(HudLayout, FadeClampsThenTruncatesTheAlpha) {
    // Alpha is held to 0..1 before scaling by 255, since a value outside a byte's range has no
    // defined conversion. The products 127.5 and 239.7 tell truncation (127, 239) from rounding
    // (128, 240).
    const std::pair<float, unsigned char> cases[] = {{1.3f, 255}, {-0.2f, 0}, {0.5f, 127}, {0.53f, 135}, {0.94f, 239}};
    for (auto [alpha, byte] : cases) {
        Color c = fade(HUD_PEACH, alpha);
        EXPECT_EQ(c.a, byte) << alpha;
        EXPECT_EQ(c.r, 0xff);
        EXPECT_EQ(c.g, 0x75);
        EXPECT_EQ(c.b, 0x50);
    }
}

TEST(HudLayout, SwapExchangesOnlyAAndB) {
    const std::tuple<Button, const char*, const char*> cases[] = {
        {Button::A, "A", "B"},           {Button::B, "B", "A"},
        {Button::X, "X", "X"},           {Button::R1, "R", "R"},
        {Button::Start, "START", "START"}, {Button::Select, "SELECT", "SELECT"},
    };
    for (auto [button, plain, swapped] : cases) {
        EXPECT_EQ(button_name(button, false), plain);
        EXPECT_EQ(button_name(button, true), swapped);
    }
}

TEST(HudLayout, BarLeansRightInsideItsRectangle) {
    // The frames of the three windows above, so offsets on either axis and scales on both sides of
    // 1 are covered.
    const LayoutFrame frames[] = {{1.0f, 0, 0}, {1.5f, 160, 0}, {0.75f, 0, 140}};
    for (const LayoutFrame& frame : frames) {
        auto [top_left, bottom_left, bottom_right, top_right] = bar_corners(frame, 10, 20, 100, 40);
        float left = frame.ox + 10 * frame.scale;
        float right = frame.ox + 110 * frame.scale;
        float top = frame.oy + 20 * frame.scale;
        float bottom = frame.oy + 60 * frame.scale;
        // The lean is 0.19 of the scaled height, taken from the top left and bottom right only, so
        // the bar never leaves its rectangle. In the second frame the left edge is 175 and the
        // skew 11.4, which puts the top left at 186.4.
        float skew = 40 * frame.scale * 0.19f;
        EXPECT_FLOAT_EQ(top_left.x, left + skew);
        EXPECT_FLOAT_EQ(bottom_left.x, left);
        EXPECT_FLOAT_EQ(bottom_right.x, right - skew);
        EXPECT_FLOAT_EQ(top_right.x, right);
        EXPECT_FLOAT_EQ(top_left.y, top);
        EXPECT_FLOAT_EQ(top_right.y, top);
        EXPECT_FLOAT_EQ(bottom_left.y, bottom);
        EXPECT_FLOAT_EQ(bottom_right.y, bottom);
    }
}

TEST(HudLayout, WedgeBaseIsCentredOnStartAcrossTheDirection) {
    // The base reaches 6 to each side of the start, so it is 12 wide. With the tip straight up,
    // the corner called left has the larger x.
    auto [left, tip, right] = wedge_corners({100, 100}, {100, 50}, 6);  // pointing up the screen
    EXPECT_FLOAT_EQ(left.x, 106);
    EXPECT_FLOAT_EQ(right.x, 94);
    EXPECT_FLOAT_EQ(left.y, 100);
    EXPECT_FLOAT_EQ(right.y, 100);
    EXPECT_FLOAT_EQ(tip.y, 50);
    // Counter-clockwise on a y-down screen, as raylib's triangle fill needs.
    float cross = (tip.x - left.x) * (right.y - left.y) - (tip.y - left.y) * (right.x - left.x);
    // Here (-6)(0) - (-50)(-12) = -600; swapping the two base corners would turn the sign.
    EXPECT_LT(cross, 0.0f);
}

TEST(HudLayout, ZeroLengthWedgeCollapsesWithoutDividingByZero) {
    // Start and tip coincide, so there is no direction to normalise; dividing by the length would
    // give NaN. The half width of 5 must vanish too.
    auto corners = wedge_corners({30, 40}, {30, 40}, 5);
    for (Vector2 corner : corners) {
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
        EXPECT_FLOAT_EQ(corner.x, 30);
        EXPECT_FLOAT_EQ(corner.y, 40);
    }
}

TEST(HudLayout, HomeRibbonsStepLeftAndTheHighlightedOneStepsOut) {
    const float plain[] = {39, 34, 29, 24};
    for (unsigned highlighted = 0; highlighted < 4; ++highlighted) {
        for (unsigned row = 0; row < 4; ++row) {
            Vector2 corner = home_ribbon_corner(row, highlighted);
            EXPECT_FLOAT_EQ(corner.x, plain[row] + (row == highlighted ? 12.0f : 0.0f)) << row << " " << highlighted;
            EXPECT_FLOAT_EQ(corner.y, 203.0f + 49.0f * static_cast<float>(row));
        }
    }
    // Row 2 highlighted: 39 - 2 * 5 + 12.
    EXPECT_FLOAT_EQ(home_ribbon_corner(2, 2).x, 41);
}

TEST(HudLayout, ServePlateFadesOutEarlyInTheToss) {
    // A straight fall to zero at 0.12, as 1 - 0.03 / 0.12 = 0.75, then held there: 0.39 would
    // otherwise give -2.25.
    const std::pair<float, float> rows[] = {{0.0f, 1.0f}, {0.03f, 0.75f}, {0.06f, 0.5f}, {0.12f, 0.0f}, {0.39f, 0.0f}};
    for (auto [toss, alpha] : rows) EXPECT_NEAR(serve_plate_alpha(toss), alpha, 1e-6f) << toss;
}

TEST(HudLayout, PlatesWidenOnlyForLabelsTheyCannotHold) {
    // The padding of 14 counts on both sides: 124 + 28 fills 152 exactly, while 160 + 28 needs
    // 188.
    EXPECT_FLOAT_EQ(plate_width(152.0f, 74.0f, 14.0f), 152.0f);
    EXPECT_FLOAT_EQ(plate_width(152.0f, 124.0f, 14.0f), 152.0f);
    EXPECT_FLOAT_EQ(plate_width(152.0f, 160.0f, 14.0f), 188.0f);
}

TEST(HudLayout, FooterHintsStayApartAndInsideTheFrame) {
    // Hint widths from left to right and the centres they must get, in layout units; the language
    // hint is last.
    struct Case {
        std::vector<float> widths, centres;
    };
    // Each hint keeps its usual centre unless the one before it ends less than 12 units away. In
    // the last case the fourth would sit at 445.33, but the third ends at 385.67, so it moves to
    // 385.67 + 12 + 60 = 457.67.
    const Case cases[] = {
        {{100, 100, 50}, {86, 236, 550}},  // the pad's names and the built-in keys
        {{200, 100, 50}, {104, 266, 550}}, // a long command: 4 units from the left edge, the back hint 12 clear
        {{100, 400, 100}, {86, 348, 610}}, // a long back hint pushes the language hint
        {{100, 100, 100, 50}, {86, 236, 393, 550}}, // a fourth hint halfway between back and language
        // Two more, a third of the way each; the wide one pushes itself and the language hint on.
        {{90, 60, 90, 120, 60}, {86, 236, 340.66667f, 457.66667f, 559.66667f}},
    };
    for (const Case& c : cases) {
        const auto at = footer_centres(c.widths);
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_NEAR(at[i], c.centres[i], 1e-3f) << c.widths.size() << " hints, " << c.widths[0] << " " << i;
    }
}

TEST(HudLayout, LabelsOf384BytesOrMoreAreSkipped) {
    EXPECT_TRUE(label_fits(std::string(383, 'M')));
    EXPECT_FALSE(label_fits(std::string(384, 'M')));
    EXPECT_TRUE(label_fits(""));
}

TEST(HudLayout, LineComposesNumbersAndRefusesOverflow) {
    EXPECT_EQ(std::string_view(Line() << "RALLY" << "  " << 12u), "RALLY  12");
    EXPECT_EQ(std::string_view(Line() << 0u << "  -  " << 4095u), "0  -  4095");
    Line full;
    full << std::string(383, 'M');
    EXPECT_TRUE(label_fits(full));
    // One byte past the limit marks the line as overflowed, and the mark stays: appending nothing
    // afterwards must not make it fit again.
    full << "M";
    EXPECT_FALSE(label_fits(full));
    full << "";
    EXPECT_FALSE(label_fits(full));
}

} // namespace
