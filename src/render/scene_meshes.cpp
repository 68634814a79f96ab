/*
 * Builds the ball and the flat discs as CPU-side Geometry by stepping evenly round a full turn and
 * joining neighbouring samples with quads. The ball is a globe with a seam ribbon laid over it,
 * and a disc is a band between two radii. Each builder returns a fresh Geometry and shares no
 * state with the other.
 */
#include "render/scene_meshes.hpp"
#include "core/units.hpp"

#include <cmath>

namespace {

constexpr int SEAM_QUADS = 48;
constexpr float SEAM_HALF_WIDTH = 0.062f; // radians of latitude either side of the centre line
constexpr int DISC_QUADS = 32;

// The seam's centre line wanders 0.73 rad above and below the equator twice per turn.
float seam_latitude(float longitude) { return 0.73f * std::sin(2.0f * longitude + 0.26f); }

V seam_point(float longitude, float latitude) {
    return V{std::cos(longitude) * std::cos(latitude), std::sin(latitude), std::sin(longitude) * std::cos(latitude)} *
           0.162f;
}

} // namespace

Geometry ball_geometry() {
    Geometry g;
    g.globe({0, 0, 0}, {0.16f, 0.16f, 0.16f}, BALL_COLOUR, 16, 9);
    for (int i = 0; i < SEAM_QUADS; ++i) {
        const float from = static_cast<float>(i) * FULL_TURN / SEAM_QUADS;
        // Computed just as the next quad's start, so neighbours meet: quad 11 ends and quad 12
        // begins at a quarter turn.
        const float to = static_cast<float>(i + 1) * FULL_TURN / SEAM_QUADS;
        const float from_latitude = seam_latitude(from), to_latitude = seam_latitude(to);
        g.quad(seam_point(from, from_latitude - SEAM_HALF_WIDTH), seam_point(from, from_latitude + SEAM_HALF_WIDTH),
               seam_point(to, to_latitude + SEAM_HALF_WIDTH), seam_point(to, to_latitude - SEAM_HALF_WIDTH),
               SEAM_COLOUR);
    }
    return g;
}

Geometry disc_geometry(float inner, Hex colour) {
    Geometry g;
    for (int i = 0; i < DISC_QUADS; ++i) {
        const float from = static_cast<float>(i) * FULL_TURN / DISC_QUADS;
        const float to = static_cast<float>(i + 1) * FULL_TURN / DISC_QUADS;
        const V edge_from{std::sin(from), 0, std::cos(from)}, edge_to{std::sin(to), 0, std::cos(to)};
        // At inner 0 both inner corners fall on the centre and the quad narrows to a triangle.
        g.quad(edge_from * inner, edge_from, edge_to, edge_to * inner, colour);
    }
    return g;
}
