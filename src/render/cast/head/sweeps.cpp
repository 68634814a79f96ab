// The textured sweeps of the heads: lathe rings and corner-cut strands.

#include "render/cast/head/sweeps.hpp"

#include <algorithm>
#include <cmath>

#include "core/units.hpp"

namespace {

constexpr float ATLAS_WIDTH = 780.0f;
constexpr float ATLAS_HEIGHT = 390.0f;
constexpr int STRAND_SIDES = 10;

// Scales 0 to size onto 0 to 65535: u = 195 of 780 gives 16383.75 and rounds to 16384. The clamp
// keeps a position outside the atlas from spilling into the other coordinate's 16 bits.
std::uint32_t unit(float value, float size) {
    const float scaled = std::round(65535.0f * value / size);
    return static_cast<std::uint32_t>(std::clamp(scaled, 0.0f, 65535.0f));
}

float angle_of(int i, int segments) { return static_cast<float>(i) * FULL_TURN / static_cast<float>(segments); }

StrandPoint mix(const StrandPoint& p, const StrandPoint& q, float k) {
    const auto m = [k](float a, float b) { return a * (1.0f - k) + b * k; };
    return {m(p.x, q.x), m(p.y, q.y), m(p.z, q.z), m(p.r, q.r), m(p.u, q.u), m(p.v, q.v), m(p.du, q.du)};
}

} // namespace

std::uint32_t atlas_texcoord(float u, float v) { return unit(u, ATLAS_WIDTH) | (unit(v, ATLAS_HEIGHT) << 16); }

void lathe(Geometry& g, std::span<const LatheRow> rows, int segments) {
    const auto corner = [&](const LatheRow& row, int i, bool back) {
        const float theta = angle_of(i, segments);
        const float c = std::cos(theta), s = std::sin(theta);
        const Hex colour = back ? 0xe8d2da : (s > 0.45f ? 0xffffff : 0xf8e4e5);
        // The cosine is the same at theta and -theta, so the back half samples the same atlas
        // strip as the front.
        return g.vertex({row.cx + row.rx * c, row.y, row.cz + row.rz * s}, colour,
                        atlas_texcoord(row.u + row.du * c, row.v));
    };
    for (int i = 0; i < segments; ++i) {
        const bool back = i >= segments / 2;
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            // Quads share no corners because the shade belongs to the quad: with 10 segments,
            // corner 5 takes a front colour in quad 4 and the back colour in quad 5.
            const std::uint16_t a = corner(rows[r], i, back), b = corner(rows[r + 1], i, back),
                                c = corner(rows[r + 1], i + 1, back), d = corner(rows[r], i + 1, back);
            g.join(a, b, c, d);
        }
    }
}

std::vector<StrandPoint> cut_corners(std::span<const StrandPoint> points) {
    std::vector<StrandPoint> cut;
    cut.reserve(points.size() * 2);
    // Needs at least one point. Interior points give way to points a quarter and three quarters
    // along each span, so the ponytail's 11 become 22.
    cut.push_back(points.front());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        cut.push_back(mix(points[i], points[i + 1], 0.25f));
        cut.push_back(mix(points[i], points[i + 1], 0.75f));
    }
    cut.push_back(points.back());
    return cut;
}

void strand(Geometry& g, std::span<const StrandPoint> points) {
    const std::vector<StrandPoint> path = cut_corners(points);
    const auto corner = [&](std::size_t j, int k) {
        const StrandPoint& p = path[j];
        const StrandPoint& before = path[j == 0 ? 0 : j - 1];
        const StrandPoint& after = path[std::min(j + 1, path.size() - 1)];
        const float dx = after.x - before.x, dy = after.y - before.y;
        // Where the neighbours share x and y, the floor avoids dividing by zero; the normal is
        // then zero and the ring collapses to a line along z.
        const float run = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
        const float nx = dy / run, ny = -dx / run; // the path's normal in the x-y plane
        const float theta = angle_of(k, STRAND_SIDES);
        const float c = std::cos(theta), s = std::sin(theta);
        // With ten sides only corners 0, 5 and 10 pass, the two edges lying along the normal; the
        // next sine is already 0.59.
        const Hex colour = std::fabs(s) < 0.12f ? 0xe9c2bb : 0xfefafa;
        return g.vertex({p.x + p.r * c * nx, p.y + p.r * c * ny, p.z + 0.83f * p.r * s}, colour,
                        atlas_texcoord(p.u + p.du * c, p.v));
    };
    for (std::size_t j = 0; j + 1 < path.size(); ++j) {
        for (int k = 0; k < STRAND_SIDES; ++k) {
            const std::uint16_t a = corner(j, k), b = corner(j + 1, k), c = corner(j + 1, k + 1), d = corner(j, k + 1);
            g.join(a, b, c, d);
        }
    }
}
