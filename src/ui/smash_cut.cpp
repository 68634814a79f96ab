// The super-shot freeze frame: speed lines, swoosh ribbons, stars, rays and
// the caption, framed around the contact point and mirrored by the hitting side.

#include <array>
#include <cmath>

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"

namespace {

constexpr Hex STAR_GOLD = 0xffb718;
constexpr Hex RAY_GLOW = 0xffbd1a;
constexpr Hex RIBBON_GLOW = 0xff9220;
// 37 pairs of edge points. The pair index n / 2 runs from 0 to 36 and swoosh divides it by 36, so
// this count and that divisor must change together.
constexpr int RIBBON_POINTS = 74;

// Rounds down rather than towards zero, so the result stays at or above 0 for negative values too:
// -0.25 gives 0.75.
float fraction(float value) { return value - std::floor(value); }

// Window points in a frame centred on the contact, x mirrored by the hitting side.
struct CutFrame {
    Vector2 center;
    // Meant as 1 or -1: position multiplies by it, so another size would stretch the picture
    // sideways as well as mirror it.
    float side;
    float scale;

    // With the centre at (400, 300), side -1 and scale 2, the offset (10, 5) lands at (380, 310).
    Vector2 position(float across, float down) const {
        return {center.x + side * across * scale, center.y + down * scale};
    }
};

struct Ribbon {
    float spread;
    float thickness;
    Color tint;
};

void speed_lines(const Painter& hud, float p) {
    for (unsigned i = 0; i < 54; ++i) {
        float s = std::sin(2.4f * static_cast<float>(i));
        float c = std::cos(2.4f * static_cast<float>(i));
        // slide runs from 0 to 1 and jumps back. The line's alpha falls to 0 as slide nears 1,
        // which hides the jump.
        float slide = fraction(0.64f * static_cast<float>(i) + 1.4f * p);
        float offset = 0.36f + 0.18f * slide;
        // Offsets are shares of the window's width and height, so the lines form an oval that
        // follows the window's shape instead of the contact point.
        auto ray = [&](float a) { return Vector2{hud.width * (0.5f + a * c), hud.height * (0.48f + a * s)}; };
        hud.wedge(ray(offset + 0.2f), ray(offset - 0.07f), hud.scale * (2.0f + static_cast<float>(i % 5)),
                  fade(i % 4 == 0 ? HUD_YELLOW : HUD_WHITE, 0.61f * (1.0f - slide)));
    }
}

// An overhead ribbon runs downwards and bulges sideways; any other runs sideways, against the
// hitting side, and bulges downwards.
void swoosh(const CutFrame& frame, bool overhead, const Ribbon& ribbon) {
    std::array<Vector2, RIBBON_POINTS> strip;
    for (int n = 0; n < RIBBON_POINTS; ++n) {
        // Alternating edges, flipped with the side so the strip keeps its winding.
        float e = ((n % 2 == 0) == (frame.side > 0.0f)) ? 1.0f : -1.0f;
        float a = static_cast<float>(n / 2) / 36.0f;
        float curve = std::sin(3.41f * a);
        // The half width shrinks to 0 at a = 1, so the ribbon ends in a point.
        float w = e * (1.0f - a) * ribbon.thickness;
        strip[static_cast<std::size_t>(n)] =
            overhead ? frame.position(17.0f + curve * (40.0f + 11.0f * ribbon.spread) + w,
                                      a * (178.0f + 21.0f * ribbon.spread) + 18.0f)
                     : frame.position(-a * (242.0f + 29.0f * ribbon.spread) - 21.0f,
                                      curve * (44.0f + 14.0f * ribbon.spread) + 17.0f + w);
    }
    DrawTriangleStrip(strip.data(), RIBBON_POINTS, ribbon.tint);
}

void star(const Painter& hud, const CutFrame& frame, float across, float down, float size) {
    constexpr std::array<Vector2, 4> POINTS{{{0.24f, -1.0f}, {-0.24f, 1.0f}, {-0.85f, -0.19f}, {0.85f, 0.19f}}};
    Vector2 centre = frame.position(across, down);
    for (Vector2 d : POINTS) {
        Vector2 tip = frame.position(across + d.x * size, down + d.y * size);
        // Gold goes first and the narrower white on top, leaving a gold rim.
        hud.wedge(centre, tip, frame.scale * size * 0.23f, color(STAR_GOLD));
        hud.wedge(centre, tip, frame.scale * size * 0.13f, color(HUD_WHITE));
    }
}

void rays(const Painter& hud, const CutFrame& frame, float p, float flare) {
    for (unsigned i = 0; i < 10; ++i) {
        float s = std::sin(2.4f * static_cast<float>(i));
        float c = std::cos(2.4f * static_cast<float>(i));
        // At p = 0 the reach lies between 32 and about 81 units, at p = 1 between 72 and about
        // 182.
        float reach = (0.8f + p) * (61.0f * fraction(0.39f * static_cast<float>(i)) + 40.0f);
        auto ray = [&](float r) { return frame.position(c * r, s * r); };
        hud.wedge(ray(29.0f + 20.0f * p), ray(reach + 18.0f), (3.0f + 3.0f * flare) * frame.scale,
                  fade(RAY_GLOW, 0.79f * flare));
        hud.wedge(ray(29.0f + 20.0f * p), ray(reach), 2.9f * frame.scale, fade(HUD_WHITE, flare));
        // Rays 0, 3, 6 and 9 carry a star at the tip of their white core.
        if (i % 3 == 0) star(hud, frame, c * reach, s * reach, 7.0f + 10.0f * fraction(0.73f * static_cast<float>(i)));
    }
}

} // namespace

void Painter::smash_cut(const Tour& tour, const Camera3D& camera, float p) const {
    const Fx& fx = tour.fx;
    CutFrame cut{GetWorldToScreenEx(vector(fx.contact), camera, static_cast<int>(width), static_cast<int>(height)),
                 fx.hands[0], scale};
    // Fades slowly at first: 1 at p = 0, 0.75 at 0.5 and 0 at 1.
    float flare = 1.0f - p * p;
    speed_lines(*this, p);
    // The contact's height chooses both the ribbons' direction and the caption's place.
    bool overhead = fx.contact.y > 1.27f;
    const std::array<Ribbon, 5> ribbons{{
        {0.0f, 16.0f, fade(RIBBON_GLOW, 0.58f)},
        {0.0f, 9.0f, color(HUD_YELLOW)},
        {0.0f, 4.1f, color(HUD_WHITE)},
        {1.0f, 1.8f, color(HUD_WHITE)},
        {-1.3f, 1.9f, color(HUD_YELLOW)},
    }};
    // Painted in list order: the first three share one path and get narrower, so each leaves the
    // one beneath showing at its edges.
    for (const Ribbon& ribbon : ribbons) swoosh(cut, overhead, ribbon);
    rays(*this, cut, p, flare);
    star(*this, cut, -24.0f, -24.0f, 21.0f + 8.0f * flare);
    star(*this, cut, 24.0f, 17.0f, 11.0f);

    // For side 1 the caption is centred at 128 when overhead and at 499 otherwise; side -1 mirrors
    // these to 512 and 141. Overhead captions sit near the bottom and drift down, the others sit
    // near the top and drift up.
    float anchor = 320.0f + cut.side * (overhead ? -192.0f : 179.0f);
    float top = overhead ? 427.0f + 6.0f * p : 72.0f - 8.0f * p;
    bar(anchor - 124.0f, top - 12.0f, 249.0f, 34.0f, color(HUD_PEACH));
    bar(anchor - 101.0f, top + 24.0f, 200.0f, 6.0f, color(HUD_YELLOW));
    title(tour.text(ORRA_SMASH), anchor, top, tour.record.cn ? 46.0f : 38.0f, HUD_YELLOW);
}
