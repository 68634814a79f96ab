#pragma once
// The HUD's 640 x 480 layout frame and how it is fitted into the window. Hud
// keeps the fitted frame between draws; layout.hpp builds its maths on it.
// Free of the HUD palette, so including hud.hpp leaves raylib's colours alone.

inline constexpr float LAYOUT_WIDTH = 640.0f;
inline constexpr float LAYOUT_HEIGHT = 480.0f;

// Where the layout frame sits in a window: uniform scale, centred.
struct LayoutFrame {
    float scale = 1.0f;
    float ox = 0.0f;
    float oy = 0.0f;
};

LayoutFrame fit_frame(float width, float height);
