/*
 * Computes where HUD elements stand, without drawing or keeping state. fit_frame yields the scale
 * and offsets that bar_corners and footer_mid later apply, one going from layout units to window
 * pixels and the other back. The remaining functions work from their arguments alone, so equal
 * input gives equal output.
 */
#include "ui/layout.hpp"

#include <algorithm>
#include <cmath>

#include "render/to_raylib.hpp"

LayoutFrame fit_frame(float width, float height) {
    // The smaller ratio fits the whole frame; the other axis has space left, split evenly between
    // its two sides.
    float scale = std::min(width / LAYOUT_WIDTH, height / LAYOUT_HEIGHT);
    return {scale, (width - LAYOUT_WIDTH * scale) / 2.0f, (height - LAYOUT_HEIGHT * scale) / 2.0f};
}

// raylib's Fade clamps to [0, 1] and truncates 255 x alpha, as the HUD wants.
Color fade(Hex hex, float alpha) { return Fade(color(hex), alpha); }

std::string_view button_name(Button button, bool swap) {
    // In Button order; the shoulders print as L and R.
    constexpr std::array<std::string_view, morvik_device_input::BUTTON_COUNT> PRINTED{
        "UP", "DOWN", "LEFT", "RIGHT", "A", "B", "X", "Y", "L", "R", "L2", "R2", "SELECT", "START", "L3", "R3"};
    // The else matters: two separate tests would turn A into B and straight back into A.
    if (swap && button == Button::A) button = Button::B;
    else if (swap && button == Button::B) button = Button::A;
    return PRINTED[button];
}

bool label_fits(std::string_view label) { return label.size() < LABEL_LIMIT; }

float plate_width(float width, float text, float margin) { return std::max(width, text + 2.0f * margin); }

namespace {

// Where hint `i` of `count` stands unless a wide one before pushes it on.
float usual_centre(std::size_t i, std::size_t count) {
    constexpr float COMMAND = 86.0f, BACK = 236.0f, LANGUAGE = 550.0f;
    if (i == 0) return COMMAND;
    if (i + 1 == count) return LANGUAGE;
    if (i == 1) return BACK;
    // Reaching this line takes at least four hints, so the divisor is never zero. With five, hints
    // 2 and 3 stand near 340.7 and 445.3.
    return BACK + (LANGUAGE - BACK) * static_cast<float>(i - 1) / static_cast<float>(count - 2);
}

} // namespace

std::array<float, MOST_HINTS> footer_centres(std::span<const float> widths) {
    constexpr float EDGE = 4.0f;  // the command's least distance from the frame's left edge
    const std::size_t count = std::min(widths.size(), MOST_HINTS);
    std::array<float, MOST_HINTS> at{};
    float reach = EDGE - FOOTER_GAP;  // right edge of what lies to the left
    for (std::size_t i = 0; i < count; ++i) {
        // A command 200 wide moves from 86 to 4 + 100 = 104 and ends at 204; a back hint 60 wide
        // then needs 204 + 12 + 30 = 246 instead of 236.
        at[i] = std::max(usual_centre(i, count), reach + FOOTER_GAP + widths[i] / 2.0f);
        reach = at[i] + widths[i] / 2.0f;
    }
    return at;
}

int footer_strip_height(float scale) { return static_cast<int>(std::ceil(38.0f * scale)); }

// Inverts the frame's mapping. In a 640 x 600 window the scale is 1 and oy 60, giving 520, below
// the frame's own 480.
float footer_mid(float height, const LayoutFrame& frame) { return (height - frame.oy) / frame.scale - 20.0f; }

std::array<Vector2, 4> bar_corners(const LayoutFrame& frame, float x, float y, float w, float h) {
    Vector2 a{frame.ox + x * frame.scale, frame.oy + y * frame.scale};
    Vector2 b{frame.ox + (x + w) * frame.scale, frame.oy + (y + h) * frame.scale};
    // The slant is taken inside the width, so the bar never reaches beyond x to x + w.
    float skew = h * frame.scale * 0.19f;
    return {Vector2{a.x + skew, a.y}, Vector2{a.x, b.y}, Vector2{b.x - skew, b.y}, Vector2{b.x, a.y}};
}

std::array<Vector2, 3> wedge_corners(Vector2 start, Vector2 end, float half_width) {
    float dx = end.x - start.x;
    float dy = end.y - start.y;
    // Scales the perpendicular (-dy, dx) to half_width. The floor avoids dividing by zero when
    // start and end coincide, where all three corners meet.
    float r = half_width / std::max(std::sqrt(dx * dx + dy * dy), 0.01f);
    return {Vector2{start.x - dy * r, start.y + dx * r}, end, Vector2{start.x + dy * r, start.y - dx * r}};
}

float serve_plate_alpha(float toss) { return std::clamp(1.0f - toss / SERVE_PLATE_FADE, 0.0f, 1.0f); }

Vector2 home_ribbon_corner(unsigned row, unsigned highlighted) {
    float x = 39.0f - 5.0f * static_cast<float>(row) + (row == highlighted ? 12.0f : 0.0f);
    return {x, 203.0f + 49.0f * static_cast<float>(row)};
}

unsigned first_replay_shown(unsigned highlighted, unsigned count) {
    // The comparison keeps the unsigned subtraction from wrapping near the top. With 20 replays,
    // row 10 gives 7, while row 19 gives 16, cut to 13 so that the last seven rows fill the list.
    const unsigned centred = highlighted > REPLAYS_SHOWN / 2 ? highlighted - REPLAYS_SHOWN / 2 : 0;
    return std::min(centred, count > REPLAYS_SHOWN ? count - REPLAYS_SHOWN : 0);
}

float replay_row_top(unsigned slot) { return REPLAY_ROW.y + 44.0f * static_cast<float>(slot); }
