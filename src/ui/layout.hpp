#pragma once
// The HUD palette and its window-free layout maths: colour fades, button
// names, the footer strip, the corners of bars and wedges. Included only by
// the HUD's own sources and its tests: the palette displaces raylib's colour
// macros of the same names, which every other includer keeps.

#include <array>
#include <cstddef>
#include <string_view>

#include <raylib.h>
#include "ui/frame.hpp"
#include "core/values.hpp"

// raylib's colour macros of the same names would replace the HUD palette.
#undef BLUE
#undef YELLOW
#undef WHITE

// Labels this long or longer are skipped so a fixed buffer always holds them.
inline constexpr std::size_t LABEL_LIMIT = 384;

inline constexpr Hex NAVY = 0x102649;
inline constexpr Hex BLUE = 0x164675;
inline constexpr Hex YELLOW = 0xffe34b;
inline constexpr Hex WHITE = 0xfffff4;
inline constexpr Hex MINT = 0x5bffdf;
inline constexpr Hex PEACH = 0xff7550;

// The colour with alpha 255 x alpha, alpha clamped to [0, 1], truncated.
Color fade(Hex hex, float alpha);

// The name of a face button as the player's pad labels it.
std::string_view button_name(std::string_view name, bool swap);

bool label_fits(std::string_view label);

// The width of a plate `width` units wide once it holds a label `text` units
// wide with `margin` to spare on either side: never narrower than it was.
float plate_width(float width, float text, float margin);

// Centres of the footer's command, back hint and language hint, given their
// widths: at 86, 236 and 550, each pushed right as far as needed to stay
// FOOTER_GAP clear of the one before, the command kept inside the frame.
inline constexpr float FOOTER_GAP = 12.0f;
std::array<float, 3> footer_centres(const std::array<float, 3>& widths);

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
