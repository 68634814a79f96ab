// The tails: RIN's ponytail of three stacked strands with a curl and a knot
// at its root, and MIO's twin bunches with two lobes beside the crown.

#include "render/cast/head/tails.hpp"

#include <array>

#include "render/cast/head/sweeps.hpp"

namespace {

// RIN's strands share their depth, radius and atlas row per point and differ in x and y.
struct PonytailPoint {
    float z, r, u, v, du;
    std::array<float, 6> xy; // x, y of the first, second and third strand
};

// Rows run from root to tip. The strands start at one point inside the knot's first ring, which
// surrounds their open ends, then spread in y: 0.539, 0.626 and 0.713 in the fourth row. That
// spacing of 0.087 is below the radius of 0.15, so the tubes overlap there, and they taper to
// separate tips.
constexpr std::array<PonytailPoint, 11> PONYTAIL{{
    {-0.274f, 0.06f, 527, 32, 12, {-0.08f, 0.432f, -0.08f, 0.432f, -0.08f, 0.432f}},
    {-0.381f, 0.095f, 519, 43, 20, {-0.154f, 0.4991f, -0.154f, 0.52f, -0.154f, 0.5409f}},
    {-0.447f, 0.136f, 513, 49, 26, {-0.264f, 0.53f, -0.264f, 0.59f, -0.264f, 0.65f}},
    {-0.525f, 0.15f, 523, 34, 26, {-0.399f, 0.539f, -0.399f, 0.626f, -0.399f, 0.713f}},
    {-0.615f, 0.153f, 517, 38, 29, {-0.503f, 0.469f, -0.503f, 0.556f, -0.503f, 0.643f}},
    {-0.661f, 0.148f, 499, 65, 32, {-0.6056f, 0.356f, -0.583f, 0.443f, -0.5604f, 0.53f}},
    {-0.685f, 0.123f, 477, 83, 32, {-0.6718f, 0.226f, -0.637f, 0.313f, -0.6022f, 0.4f}},
    {-0.739f, 0.101f, 452, 117, 24, {-0.7287f, 0.139f, -0.72f, 0.226f, -0.7113f, 0.313f}},
    {-0.756f, 0.06f, 437, 156, 12, {-0.80934f, 0.085f, -0.825f, 0.172f, -0.8407f, 0.259f}},
    {-0.765f, 0.024f, 432, 165, 8, {-0.87681f, 0.0682f, -0.909f, 0.15f, -0.9412f, 0.2318f}},
    {-0.757f, 0.001f, 429, 178, 1, {-0.9415f, 0.1422f, -0.985f, 0.189f, -1.0285f, 0.3458f}},
}};

// Climbs from y 0.557 to 0.842, then bends down to 0.68. The last radius of 0.001 closes the tip,
// since strand adds no caps.
constexpr StrandPoint CURL[] = {
    {-0.169f, 0.557f, -0.386f, 0.021f, 514, 44, 8}, {-0.298f, 0.726f, -0.444f, 0.044f, 503, 59, 11},
    {-0.446f, 0.834f, -0.505f, 0.042f, 489, 72, 13}, {-0.571f, 0.842f, -0.515f, 0.03f, 468, 90, 9},
    {-0.672f, 0.788f, -0.517f, 0.017f, 470, 113, 6}, {-0.713f, 0.68f, -0.521f, 0.001f, 465, 136, 1},
};

constexpr LatheRow KNOT[] = {
    {-0.06f, 0.431f, -0.215f, 0.147f, 0.155f, 196, 54, 18},
    {-0.07f, 0.487f, -0.278f, 0.161f, 0.148f, 196, 49, 19},
    {-0.089f, 0.54f, -0.317f, 0.152f, 0.144f, 196, 45, 13},
    {-0.125f, 0.562f, -0.344f, 0.104f, 0.1f, 196, 44, 8},
};

void add_ponytail(Geometry& g) {
    for (int n = 0; n < 3; ++n) {
        std::array<StrandPoint, PONYTAIL.size()> points;
        for (std::size_t i = 0; i < PONYTAIL.size(); ++i) {
            const PonytailPoint& p = PONYTAIL[i];
            // Strand n reads its own pair, so n = 2 takes elements 4 and 5 of xy.
            points[i] = {p.xy[2 * n], p.xy[2 * n + 1], p.z, p.r, p.u, p.v, p.du};
        }
        strand(g, points);
    }
    strand(g, CURL);
    lathe(g, KNOT, 10);
}

void add_twin_tails(Geometry& g) {
    // Mirroring negates only the centre's x and du. The outer edge then samples the same u on both
    // sides, as the cosine there is 1 for s = 1 and -1 for s = -1. The radii stay positive, so the
    // quads wind alike on both sides.
    for (float s : {1.0f, -1.0f}) {
        // The two bunches of a side sit 0.125 apart in x. In the last two rings q also shifts y,
        // so the inner bunch ends at -0.692 and the outer at -0.567.
        for (float q : {-0.07f, 0.055f}) {
            const LatheRow bunch[] = {
                {s * (q + 0.33f), 0.347f, -0.126f, 0.077f, 0.09f, 76, 71, 14 * s},
                {s * (q + 0.45f), 0.337f, -0.195f, 0.114f, 0.16f, 68, 86, 17 * s},
                {s * (q + 0.552f), 0.213f, -0.24f, 0.128f, 0.167f, 56, 120, 23 * s},
                {s * (q + 0.584f), 0.081f, -0.25f, 0.137f, 0.176f, 59, 162, 26 * s},
                {s * (q + 0.548f), -0.042f, -0.251f, 0.117f, 0.16f, 68, 188, 19 * s},
                {s * (q + 0.601f), -0.159f, -0.287f, 0.119f, 0.14f, 65, 228, 24 * s},
                {s * (q + 0.643f), -0.281f, -0.29f, 0.095f, 0.112f, 60, 268, 19 * s},
                {s * (q + 0.626f), -0.386f, -0.301f, 0.098f, 0.103f, 50, 299, 23 * s},
                {s * (q + 0.54f), -0.464f, -0.298f, 0.066f, 0.065f, 54, 331, 17 * s},
                {s * (q + 0.475f), q - 0.565f, -0.273f, 0.019f, 0.039f, 69, 344, 8 * s},
                {s * (q + 0.549f), q - 0.622f, -0.275f, 0.001f, 0.001f, 79, 351, 0},
            };
            lathe(g, bunch, 8);
        }
        // Both lobes grow from the same first ring and part as they rise: for s = 1 the second
        // ring's centres lie at 0.448 and 0.352.
        for (float p : {1.0f, -1.0f}) {
            const LatheRow lobe[] = {
                {0.388f * s, 0.31f, 0.038f, 0.054f, 0.059f, 103, 76, 9 * s},
                {s * (0.4f + 0.048f * p), 0.366f, 0.043f, 0.096f, 0.089f, 90, 60, 17 * s},
                {s * (0.395f + 0.073f * p), 0.449f, 0.026f, 0.083f, 0.069f, 90, 45, 22 * s},
                {s * (0.386f + 0.086f * p), 0.521f, -0.009f, 0.055f, 0.056f, 95, 30, 12 * s},
                {s * (0.394f + 0.085f * p), 0.544f, -0.045f, 0.001f, 0.001f, 101, 21, 0},
            };
            lathe(g, lobe, 8);
        }
    }
}

} // namespace

bool has_tail(unsigned k) { return k == 0 || k == 1; }

// Other ids get an empty geometry, with no range check; the ids tested here must agree with
// has_tail.
Geometry tail_geometry(unsigned k) {
    Geometry g;
    if (k == 0) add_ponytail(g);
    if (k == 1) add_twin_tails(g);
    return g;
}
