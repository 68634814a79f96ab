#pragma once
// The HUD palette and its window-free layout maths: the 640 x 480 layout
// frame fitted into the window, colour fades, button names, the footer strip,
// the corners of bars and wedges. Included by the HUD's own sources and its tests.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include <raylib.h>
#include "front/pad.hpp"
#include "core/values.hpp"

inline constexpr float LAYOUT_WIDTH = 640.0f;
inline constexpr float LAYOUT_HEIGHT = 480.0f;

// Where the layout frame sits in a window: uniform scale, centred.
struct LayoutFrame {
    float scale = 1.0f;
    float ox = 0.0f;
    float oy = 0.0f;
};

LayoutFrame fit_frame(float width, float height);

// Labels this long or longer are skipped so a fixed buffer always holds them.
inline constexpr std::size_t LABEL_LIMIT = 384;

// The palette, prefixed so that raylib's colour macros (BLUE, YELLOW, WHITE) keep
// their meaning beside it.
inline constexpr Hex HUD_NAVY = 0x102649;
inline constexpr Hex HUD_BLUE = 0x164675;
inline constexpr Hex HUD_YELLOW = 0xffe34b;
inline constexpr Hex HUD_WHITE = 0xfffff4;
inline constexpr Hex HUD_MINT = 0x5bffdf;
inline constexpr Hex HUD_PEACH = 0xff7550;

// The colour with alpha 255 x alpha, alpha clamped to [0, 1], truncated.
Color fade(Hex hex, float alpha);

// The name a pad prints on `button` ("A", "R", "START"); with `swap` the pad's
// A and B are exchanged, so each reads as the other.
std::string_view button_name(Button button, bool swap);

bool label_fits(std::string_view label);

// The width of a plate `width` units wide once it holds a label `text` units
// wide with `margin` to spare on either side: never narrower than it was.
float plate_width(float width, float text, float margin);

// Centres of the footer's hints, given their widths: the command at 86, the
// back hint at 236, the language hint last at 550 and any others spread
// evenly between those two; each pushed right as far as needed to stay
// FOOTER_GAP clear of the one before, the command kept inside the frame.
// Only the first widths.size() centres are set.
inline constexpr float FOOTER_GAP = 12.0f;
inline constexpr std::size_t MOST_HINTS = 5;
std::array<float, MOST_HINTS> footer_centres(std::span<const float> widths);

// Height in window pixels of the command strip at the window's bottom.
int footer_strip_height(float scale);

// Layout y of the footer's text line: 20 units above the window's bottom edge.
float footer_mid(float height, const LayoutFrame& frame);

// A slanted bar's corners in window pixels, in drawing order: top-left,
// bottom-left, bottom-right, top-right.
std::array<Vector2, 4> bar_corners(const LayoutFrame& frame, float x, float y, float w, float h);

// A spike triangle's corners in window pixels, in drawing order: left, tip, right.
std::array<Vector2, 3> wedge_corners(Vector2 start, Vector2 end, float half_width);

// Opacity of the player's serve plate: whole until the toss begins, then gone
// within SERVE_PLATE_FADE s, before a serve can first be released, so the
// rising ball is never behind it.
inline constexpr float SERVE_PLATE_FADE = 0.12f;
float serve_plate_alpha(float toss);

// Top-left corner of Home's menu row, which steps right when highlighted.
Vector2 home_ribbon_corner(unsigned row, unsigned highlighted);

// The REPLAYS list shows REPLAYS_SHOWN rows at a time, each a bar of
// REPLAY_ROW in layout units: the first shown keeps the highlighted row in
// view, in the middle where the list allows, and the shown row `slot`
// (0 = the first shown) has its top edge at replay_row_top(slot).
inline constexpr unsigned REPLAYS_SHOWN = 7;
inline constexpr Rectangle REPLAY_ROW{52.0f, 92.0f, 536.0f, 38.0f};
unsigned first_replay_shown(unsigned highlighted, unsigned count);
float replay_row_top(unsigned slot);
