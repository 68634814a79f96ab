/*
 * Turns lists of elliptical rings into mesh bands, either flat-coloured facets or smooth skin with
 * shared vertices. Both sweeps take each point from ring_point and then through the caller's
 * optional warp, so neighbouring parts that repeat a ring, point count and warp line up. on_rings
 * reads single points off the same kind of profile but does not warp them; trim for a bent part
 * must be bent by the caller.
 */
#include "render/cast/body/sweeps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/units.hpp"

namespace {

float angle_of(int j, int segments) { return static_cast<float>(j) * FULL_TURN / static_cast<float>(segments); }

V place(const Warp& warp, V p) { return warp ? warp(p) : p; }

// Clamped first, because converting an out-of-range float to an 8-bit integer is undefined.
std::uint8_t toned(float channel) { return static_cast<std::uint8_t>(std::min(std::max(channel, 0.0f), 255.0f)); }

} // namespace

V ring_point(Axis axis, const Ring& ring, float theta) {
    const float s = std::sin(theta), c = std::cos(theta);
    if (axis == Axis::Vertical) return {ring.half_width * s, ring.along, ring.centre + ring.half_depth * c};
    // The minus sign keeps the corner order counter-clockwise from outside on both axes when rings
    // are listed in rising order.
    return {ring.along, -ring.half_width * s, ring.centre + ring.half_depth * c};
}

void revolve(Geometry& g, int segments, Axis axis, std::span<const Ring> rings, const Warp& warp) {
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int j = 1; j <= segments; ++j) {
            const float before = angle_of(j - 1, segments), after = angle_of(j, segments);
            const V a0 = place(warp, ring_point(axis, rings[k], before));
            const V a1 = place(warp, ring_point(axis, rings[k], after));
            const V b1 = place(warp, ring_point(axis, rings[k + 1], after));
            const V b0 = place(warp, ring_point(axis, rings[k + 1], before));
            const Hex colour = rings[k].colour;
            // Compared after warping; a zero-radius ring gives one point for both angles, and a
            // panel there would have a zero-length edge.
            if (a0 == a1) {
                g.triangle(a0, b1, b0, colour);
            } else if (b0 == b1) {
                g.triangle(a0, a1, b1, colour);
            } else {
                g.panel(a0, a1, b1, b0, colour);
            }
        }
    }
}

Hex skin_tone(Hex skin, float theta) {
    // Ranges from about 0.85 to 1.04, so bright channels can need the clamp. At angle 0 it is
    // 0.996, turning 0xffdcc4 into 0xfddbc9.
    const float tone = 0.944f + 0.052f * std::cos(theta) - 0.082f * std::sin(theta); // k
    const float red = static_cast<float>((skin >> 16) & 0xff), green = static_cast<float>((skin >> 8) & 0xff),
                blue = static_cast<float>(skin & 0xff);
    return (Hex{toned(tone * red)} << 16) | (Hex{toned(tone * green)} << 8) | Hex{toned(tone * blue + 6.0f)};
}

void skin_rings(Geometry& g, int points, Axis axis, std::span<const Ring> rings, Hex skin, const Warp& warp) {
    std::vector<std::uint16_t> previous, current;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        current.clear();
        for (int j = 0; j < points; ++j) {
            const float theta = angle_of(j, points);
            current.push_back(g.vertex(place(warp, ring_point(axis, rings[i], theta)), skin_tone(skin, theta)));
        }
        if (i > 0) {
            for (int j = 0; j < points; ++j) {
                // The last point joins back to vertex 0, so the ring closes without a seam.
                const int next = (j + 1) % points;
                g.join(previous[j], previous[next], current[next], current[j]);
            }
        }
        std::swap(previous, current);
    }
}

V on_rings(std::span<const Ring> rings, float y, float theta, float lift) {
    std::size_t i = 0;
    while (i + 2 < rings.size() && rings[i + 1].along < y) ++i;
    const Ring& lo = rings[i];
    const Ring& hi = rings[i + 1];
    // Beyond the end rings the radii hold while the height stays y. Two rings at one height would
    // divide by zero.
    const float up = std::clamp((y - lo.along) / (hi.along - lo.along), 0.0f, 1.0f); // from lo to hi
    const Ring ring{y, lo.half_width + (hi.half_width - lo.half_width) * up + lift,
                    lo.half_depth + (hi.half_depth - lo.half_depth) * up + lift,
                    lo.centre + (hi.centre - lo.centre) * up};
    return ring_point(Axis::Vertical, ring, theta);
}
