// The head shell: a profile of 16 rows swept round in 36 segments, mapped
// onto the painted face in front and the back of the head behind, with a
// squarer jaw and a small nose; then the side locks and spikes, and RIN's brim.

#include "render/cast/head/shell.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/cast/head/style.hpp"
#include "render/cast/head/sweeps.hpp"
#include "core/units.hpp"

namespace {

constexpr int SHELL_SEGMENTS = 36;
std::uint16_t shell_vertex(Geometry& g, const HeadStyle& style, const ShellRow& row, float theta, bool front) {
    const float across = std::cos(theta), ahead = std::sin(theta); // +x and +z of the ring's direction
    // A squarer lower face and jaw in front; rounded cranium and back elsewhere.
    const float depth = front && row.y < 0.22f ? std::sqrt(std::max(1.0f - std::pow(std::fabs(across), 2.56f), 0.0f))
                                               : ahead; // f
    const float nose = 0.017f * std::max(ahead, 0.0f) * std::max(1.0f - 5.0f * std::fabs(across), 0.0f) *
                       std::max(1.0f - std::fabs(row.y + 0.15f) / 0.11f, 0.0f);
    const V position{across * row.rx, row.y, row.z0 + row.rz * depth + nose};

    Hex colour = 0xedd4d5; // the silhouette at the sides, a little pink
    if (row.y < -0.37f) {
        colour = 0xffe5d9; // under the chin
    } else if (std::fabs(ahead) >= 0.4f) {
        colour = 0xffffff;
    } else if (std::fabs(ahead) >= 0.13f) {
        colour = 0xffebe3;
    }

    // Seen from behind, the character's right (cos > 0) is on the left of the back half.
    const AtlasPoint at = front ? front_atlas(style, across * row.front_du, row.front_v)
                                : back_atlas(style, -across * row.back_du, row.back_v);
    return g.vertex(position, colour, atlas_texcoord(at.u, at.v));
}

void add_shell(Geometry& g, const HeadStyle& style) {
    for (int j = 0; j < SHELL_SEGMENTS; ++j) {
        const bool front = j < SHELL_SEGMENTS / 2;
        const float t0 = static_cast<float>(j) * FULL_TURN / SHELL_SEGMENTS;
        const float t1 = static_cast<float>(j + 1) * FULL_TURN / SHELL_SEGMENTS;
        for (std::size_t r = 0; r + 1 < SHELL_PROFILE.size(); ++r) {
            const std::uint16_t a = shell_vertex(g, style, SHELL_PROFILE[r], t0, front);
            const std::uint16_t b = shell_vertex(g, style, SHELL_PROFILE[r + 1], t0, front);
            const std::uint16_t c = shell_vertex(g, style, SHELL_PROFILE[r + 1], t1, front);
            const std::uint16_t d = shell_vertex(g, style, SHELL_PROFILE[r], t1, front);
            g.join(a, b, c, d);
        }
    }
}

// A lock of hair hanging in front of each ear, then three spikes behind it.
void add_sides(Geometry& g, unsigned k, const HeadStyle& style) {
    const float eye_v = style.landmarks[1], hang = style.hang; // Y, E
    for (float side : {1.0f, -1.0f}) {
        // U: the atlas column the lock reads, beside the face (MIO's at fixed columns).
        const float lock_u = k == 1 ? (side > 0 ? 305.0f : 101.0f) : style.landmarks[0] + 117.0f * side;
        const LatheRow lock[] = {
            {0.292f * side, 0.235f, 0.177f, 0.063f, 0.06f, lock_u, eye_v - 103, 13 * side},
            {0.36f * side, 0.112f, 0.201f, 0.092f, 0.077f, lock_u, eye_v - 70, 19 * side},
            {0.391f * side, -0.007f, 0.184f, 0.087f, 0.092f, lock_u, eye_v - 35, 19 * side},
            {0.389f * side, -0.113f, 0.17f, 0.069f, 0.093f, lock_u + 4 * side, eye_v, 15 * side},
            {0.36f * side, -0.2f, 0.15f, 0.049f, 0.066f, lock_u + side, eye_v + 13, 10 * side},
            {0.32f * side, 0.012f - hang, 0.136f, 0.026f, 0.04f, lock_u - 6 * side, eye_v + 20, 6 * side},
            {0.259f * side, -hang, 0.145f, 0.001f, 0.001f, lock_u - 8 * side, eye_v + 24, 0},
        };
        lathe(g, lock, 8);

        const float spike_u = style.back_centre_u - side * style.spike_offset; // F
        for (int m = 0; m < 3; ++m) {
            const float n = static_cast<float>(m);
            const float drop = 0.084f - 0.103f * n; // d: each spike sits lower than the one before
            const LatheRow spike[] = {
                {0.334f * side, drop + 0.201f, -0.037f, 0.062f, 0.093f, spike_u, 220 + 12 * n, -14 * side},
                {0.407f * side, drop + 0.115f, -0.047f, 0.083f, 0.13f, spike_u, 222 + 12 * n, -20 * side},
                {0.439f * side, drop + 0.028f, -0.065f, 0.067f, 0.123f, spike_u, 233 + 15 * n, -19 * side},
                {0.488f * side, drop - 0.016f, -0.094f, 0.029f, 0.059f, spike_u, 245 + 13 * n, -10 * side},
                {(0.526f - 0.02f * n) * side, drop + 0.015f, -0.113f, 0.001f, 0.001f, spike_u, 253 + 13 * n, 0},
            };
            lathe(g, spike, 6);
        }
    }
}

// RIN's visor brim: a flat band round the front of the forehead, each quad
// sampling one atlas point so it takes the visor's painted colours.
void add_brim(Geometry& g) {
    // How far out the brim reaches at an angle round the forehead: 1 in the middle, 0 from about 67 degrees.
    const auto reach = [](float angle) { return std::max((std::cos(angle) - 0.38f) / 0.62f, 0.0f); }; // t
    // A point of the band at an angle, `out` from the forehead (0) to the brim's edge (1): P.
    const auto point = [](float angle, float out) {
        return V{std::sin(angle) * (0.463f + 0.037f * out), 0.213f * std::cos(angle) + 0.052f - 0.052f * out,
                 0.462f * std::cos(angle) - 0.036f + 0.144f * out};
    };
    const auto inner = [&](float angle) { return point(angle, -0.48f * reach(angle)); };
    const auto outer = [&](float angle) { return point(angle, reach(angle)); };
    const auto up = [](V p, float dy) { return V{p.x, p.y + dy, p.z}; };
    const auto quad = [&](V p0, V p1, V p2, V p3, Hex colour, float u, float v) {
        const std::uint32_t tc = atlas_texcoord(u, v);
        const std::uint16_t a = g.vertex(p0, colour, tc), b = g.vertex(p1, colour, tc), c = g.vertex(p2, colour, tc),
                            d = g.vertex(p3, colour, tc);
        g.join(a, b, c, d);
    };
    for (int i = -11; i < 11; ++i) {
        const float a0 = 0.107f * static_cast<float>(i), a1 = 0.107f * static_cast<float>(i + 1);
        const V i0 = inner(a0), i1 = inner(a1), o0 = outer(a0), o1 = outer(a1);
        quad(i0, i1, o1, o0, 0x72b4c3, 168, 108);                                              // under side
        quad(up(i0, 0.024f), up(i1, 0.024f), up(o1, 0.024f), up(o0, 0.024f), 0xf6ffff, 168, 108); // upper side
        quad(o0, o1, up(o1, 0.018f), up(o0, 0.018f), 0xeaf5ff, 2, 5);                          // front edge
        quad(up(o0, 0.018f), up(o1, 0.018f), up(o1, 0.024f), up(o0, 0.024f), 0xffffff, 151, 104);
    }
}

} // namespace

Geometry shell_geometry(unsigned k) {
    const HeadStyle& style = head_style(k);
    Geometry g;
    add_shell(g, style);
    add_sides(g, k, style);
    if (k == 0) add_brim(g);
    return g;
}
