// Shapes shared by several parts of the arena: mirrored lit faces, level
// rectangles and ovals, skylines (hills and clouds) and the block-letter signs.

#include <array>
#include <cmath>

#include "render/arena/parts.hpp"

// Turns simple shape parameters into panels, triangles and quads on the Geometry the caller passes
// in, keeping nothing between calls. The Side methods expect corners that are already mirrored,
// for instance by Side::at, and change just their order. The upward pair passes straight up as the
// wanted direction and leaves the winding to facing_panel and facing_triangle. The other shapes
// are flat and go out as quads; lettering maps a fixed stroke table onto the parallelogram given
// by an origin and two edge vectors.
void Side::panel(Geometry& g, V p0, V p1, V p2, V p3, Hex colour) const {
    if (sign < 0.0f) {
        // Mirroring in x reverses the turn of a corner loop. Keeping p0 and swapping p1 with p3
        // walks the same outline backwards, which undoes that.
        g.panel(p0, p3, p2, p1, colour);
    } else {
        g.panel(p0, p1, p2, p3, colour);
    }
}

void Side::triangle(Geometry& g, V p0, V p1, V p2, Hex colour) const {
    if (sign < 0.0f) {
        g.triangle(p0, p2, p1, colour);
    } else {
        g.triangle(p0, p1, p2, colour);
    }
}

void upward_panel(Geometry& g, V p0, V p1, V p2, V p3, Hex colour) {
    g.facing_panel(p0, p1, p2, p3, colour, {0, 1, 0});
}

void upward_triangle(Geometry& g, V p0, V p1, V p2, Hex colour) { g.facing_triangle(p0, p1, p2, colour, {0, 1, 0}); }

void ground(Geometry& g, float x0, float x1, float z0, float z1, float y, Hex colour) {
    g.quad({x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}, colour);
}

void oval(Geometry& g, V centre, float hx, float hz, Hex colour) {
    // Boundary i of 0..8 sits at t = -1 + i / 4, so i = 2 gives t = -0.5 and a half width of 0.866
    // hx. At i = 0 and 8 the width is zero and the end strips shrink to triangles.
    auto half_width = [&](int i) {
        float t = -1.0f + 0.25f * static_cast<float>(i);
        return hx * std::sqrt(std::fmax(1.0f - t * t, 0.0f));
    };
    for (int i = 0; i < 8; ++i) {
        float z0 = centre.z + hz * (-1.0f + 0.25f * static_cast<float>(i));
        float z1 = centre.z + hz * (-1.0f + 0.25f * static_cast<float>(i + 1));
        float w0 = half_width(i), w1 = half_width(i + 1);
        g.quad({centre.x - w1, centre.y, z1}, {centre.x + w1, centre.y, z1}, {centre.x + w0, centre.y, z0},
               {centre.x - w0, centre.y, z0}, colour);
    }
}

void skyline(Geometry& g, std::span<const Profile> profile, float cx, float cy, float sx, float sy, float z,
             Hex colour) {
    // Comparing i + 1 with size() avoids size() - 1, which would wrap for an empty span. Fewer
    // than two points draw nothing.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        float x0 = cx + sx * profile[i].u, x1 = cx + sx * profile[i + 1].u;
        g.quad({x0, cy, z}, {x1, cy, z}, {x1, cy + sy * profile[i + 1].h, z}, {x0, cy + sy * profile[i].h, z},
               colour);
    }
}

namespace {

// One stroke of a glyph as four corners (s, t) in the glyph's unit box.
struct Stroke {
    float s[4], t[4];
};

constexpr Stroke bar(float s0, float t0, float s1, float t1) { return {{s0, s1, s1, s0}, {t0, t0, t1, t1}}; }

// "KELVARO" in chunky strokes over an underline: 24 strokes in seven cells.
struct Glyph {
    // Cells 0 to 6 run left to right; -1 marks the underline, which spans the full width.
    int cell;
    Stroke stroke;
};

constexpr std::array<Glyph, 24> SIGN = {{
    {0, bar(0, 0, 0.28f, 1)},
    {0, {{0.25f, 0.72f, 1, 0.5f}, {0.42f, 1, 1, 0.42f}}},
    {0, {{0.25f, 0.5f, 1, 0.7f}, {0.6f, 0.6f, 0, 0}}},
    {1, bar(0, 0, 0.28f, 1)},
    {1, bar(0.28f, 0.8f, 1, 1)},
    {1, bar(0.28f, 0.4f, 0.85f, 0.6f)},
    {1, bar(0.28f, 0, 1, 0.2f)},
    {2, bar(0, 0, 0.28f, 1)},
    {2, bar(0.28f, 0, 1, 0.2f)},
    {3, {{0, 0.3f, 0.64f, 0.36f}, {1, 1, 0, 0}}},
    {3, {{0.7f, 1, 0.64f, 0.36f}, {1, 1, 0, 0}}},
    {4, {{0, 0.28f, 0.64f, 0.36f}, {0, 0, 1, 1}}},
    {4, {{0.72f, 1, 0.64f, 0.36f}, {0, 0, 1, 1}}},
    {4, bar(0.2f, 0.3f, 0.8f, 0.48f)},
    {5, bar(0, 0, 0.28f, 1)},
    {5, bar(0.28f, 0.8f, 0.8f, 1)},
    {5, bar(0.72f, 0.5f, 1, 0.92f)},
    {5, bar(0.28f, 0.4f, 0.8f, 0.58f)},
    {5, {{0.45f, 0.72f, 1, 0.72f}, {0.45f, 0.45f, 0, 0}}},
    {6, bar(0, 0, 0.28f, 1)},
    {6, bar(0.72f, 0, 1, 1)},
    {6, bar(0.28f, 0.8f, 0.72f, 1)},
    {6, bar(0.28f, 0, 0.72f, 0.2f)},
    {-1, bar(0, 0, 1, 1)},
}};

} // namespace

void lettering(Geometry& g, V origin, V right, V up, Hex colour) {
    for (const Glyph& glyph : SIGN) {
        V p[4];
        for (int k = 0; k < 4; ++k) {
            // Letters stand on the upper 82% of the sign; the underline takes the bottom 10%.
            float s = glyph.cell < 0 ? glyph.stroke.s[k] : (static_cast<float>(glyph.cell) + 0.11f + 0.78f * glyph.stroke.s[k]) / 7.0f;
            // A letter stroke at t = 0 lands at 0.18, which leaves 0.08 clear above the
            // underline's top at 0.1.
            float t = glyph.cell < 0 ? 0.1f * glyph.stroke.t[k] : 0.18f + 0.82f * glyph.stroke.t[k];
            p[k] = origin + right * s + up * t;
        }
        g.quad(p[0], p[1], p[2], p[3], colour);
    }
}
