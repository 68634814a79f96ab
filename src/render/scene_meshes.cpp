/*
 * Builds the ball and the flat discs by stepping round a full turn and joining each pair of
 * neighbouring angles with one quad, the ball's seam being a band of such quads laid over a globe.
 */
#include "render/scene_meshes.hpp"
#include "core/units.hpp"

#include <cmath>

namespace {

constexpr int SEAM_QUADS = 48;
constexpr int DISC_QUADS = 32;

// The seam's centre line wanders 0.73 rad above and below the equator twice per turn.
float seam_latitude(float theta) { return 0.73f * std::sin(2.0f * theta + 0.26f); }

// Longitude theta and latitude phi on a sphere of radius 0.162, just outside the ball's 0.16 so
// the seam isn't hidden by it.
V seam_point(float theta, float phi) {
    return V{std::cos(theta) * std::cos(phi), std::sin(phi), std::sin(theta) * std::cos(phi)} * 0.162f;
}

} // namespace

Geometry ball_geometry() {
    Geometry g;
    g.globe({0, 0, 0}, {0.16f, 0.16f, 0.16f}, BALL_COLOUR, 16, 9);
    for (int i = 0; i < SEAM_QUADS; ++i) {
        const float a = static_cast<float>(i) * FULL_TURN / SEAM_QUADS;
        const float b = static_cast<float>(i + 1) * FULL_TURN / SEAM_QUADS;
        const float pa = seam_latitude(a), pb = seam_latitude(b);
        g.quad(seam_point(a, pa - 0.062f), seam_point(a, pa + 0.062f), seam_point(b, pb + 0.062f),
               seam_point(b, pb - 0.062f), SEAM_COLOUR);
    }
    return g;
}

Geometry disc_geometry(float inner, Hex colour) {
    Geometry g;
    for (int i = 0; i < DISC_QUADS; ++i) {
        const float a = static_cast<float>(i) * FULL_TURN / DISC_QUADS;
        const float b = static_cast<float>(i + 1) * FULL_TURN / DISC_QUADS;
        const float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
        // At inner 0 the two inner corners meet in the centre and the quad becomes a triangle.
        g.quad({inner * sa, 0, inner * ca}, {sa, 0, ca}, {sb, 0, cb}, {inner * sb, 0, inner * cb}, colour);
    }
    return g;
}
