// Everything beyond the stadium: the sloping shore bands, the sea and its
// glints, the lighthouse island, and the far scenery (hills, clouds, gulls,
// horizon glitter and the painted backdrop).

#include <array>
#include <cmath>

#include "render/arena/parts.hpp"
#include "core/units.hpp"

namespace {

// Fills the view beyond the court with static geometry from constant tables and fixed formulas, so
// each run gives the same result. Level surfaces are separated by height: sea sheets at -0.95, the
// outer shore bands at -0.91, the ring round the island at -0.895 and the glints at -0.86. The far
// scenery is separated by depth instead, from the gulls at z = -52 through hills, clouds and
// glitter to the painted bands at z = -127. The builders share no mutable state, and the shore
// mesh takes its corners from shore_point.
constexpr Hex RED = 0xff5051;

struct Edge {
    float z, y;
};

// Edges run from far to near. Nine edges bound the eight BANDS, band i lying between edges i and i
// + 1, so the two tables must change together. The last height, -0.32, is also where the back wall
// of the stands ends.
constexpr std::array<Edge, 9> SHORE = {{{-40, -0.91f}, {-32, -0.91f}, {-27.6f, -0.91f}, {-24.8f, -0.91f}, {-22.8f, -0.91f},
                                         {-21.1f, -0.8f}, {-20.5f, -0.67f}, {-19.4f, -0.32f}, {45, -0.32f}}};

constexpr std::array<Hex, 8> BANDS = {0x0ebfe2, 0x10cfdd, 0x28ded6, 0x5cead6, 0x89f7dc, 0xf1ffef, 0xffce7d, 0xffe39c};

// Lerps two 0xRRGGBB colours channel by channel, rounding to the nearest byte.
Hex blend(Hex from, Hex to, float f) {
    Hex out = 0;
    for (int shift : {16, 8, 0}) {
        float a = static_cast<float>((from >> shift) & 0xff), b = static_cast<float>((to >> shift) & 0xff);
        // f must stay within 0..1, or a channel could leave 0..255 and spill into its neighbour's
        // bits. Going from 0x11 to 0x43 at f = 1/15 gives 17 + 3.33, stored as 20.
        out |= static_cast<Hex>(std::lround(a + (b - a) * f)) << shift;
    }
    return out;
}

void add_island_mound(Geometry& g) {
    constexpr V CENTRE{-6.92f, -0.84f, -39.5f};
    g.globe(CENTRE, {4.24f, 0.76f, 2.13f}, 0xffdc95, 10, 4);
    auto ring = [&](int k, float scale) {
        float turn = FULL_TURN * static_cast<float>(k) / 8.0f;
        return V{CENTRE.x + scale * 4.24f * std::cos(turn), -0.895f, CENTRE.z + scale * 2.13f * std::sin(turn)};
    };
    for (int k = 0; k < 8; ++k) g.quad(ring(k, 0.98f), ring(k, 1.2f), ring(k + 1, 1.2f), ring(k + 1, 0.98f), 0xc7fff3);
    struct Bush {
        float x, z;
        V radii;
    };
    for (Bush b : {Bush{-10.1f, -39.0f, {1.22f, 0.62f, 0.9f}}, Bush{-9.2f, -40.5f, {1.4f, 0.7f, 0.95f}},
                   Bush{-4.3f, -40.4f, {1.62f, 0.75f, 1.0f}}, Bush{-3.7f, -38.8f, {1.3f, 0.6f, 0.85f}}}) {
        // The centres sit just above the mound's surface, which is near -0.37 at the first bush,
        // so the lower part of each bush is buried and none floats.
        g.globe({b.x, -0.28f, b.z}, b.radii, 0x54ba52, 6, 3);
    }
}

void add_lighthouse(Geometry& g) {
    constexpr float X = -7.6f, Z = -39.63f;
    struct Stage {
        float bottom, top, r0, r1;
        Hex colour;
    };
    // Each stage starts at the height where the one before ends, so moving a joint means editing
    // two entries. The final top radius of 0 makes the roof a cone.
    constexpr Stage STACK[7] = {{0.03f, 0.58f, 0.94f, 0.85f, NAVY}, {0.58f, 1.36f, 0.81f, 0.72f, WHITE_PAINT},
                                {1.36f, 2.08f, 0.72f, 0.63f, RED},   {2.08f, 2.86f, 0.63f, 0.55f, WHITE_PAINT},
                                {2.86f, 3.04f, 0.8f, 0.8f, NAVY},    {3.04f, 3.69f, 0.46f, 0.46f, 0xffdf52},
                                {3.69f, 4.29f, 0.81f, 0.0f, RED}};
    for (const Stage& s : STACK) g.tube({X, s.bottom, Z}, {X, s.top, Z}, s.colour, 8, s.r0, s.r1);
    // The z offset matches the tapering wall's radius at this height: at 0.93 the second stage has
    // narrowed from 0.81 to about 0.77. The 0.59 of the next block follows from the fourth stage
    // in the same way.
    g.block({X, 0.93f, Z + 0.77f}, {0.21f, 0.34f, 0.1f}, NAVY);
    g.block({X, 2.46f, Z + 0.59f}, {0.21f, 0.34f, 0.1f}, NAVY);
    for (float e : {-1.0f, 1.0f}) g.block({X + 0.46f * e, 3.365f, Z}, {0.1f, 0.7f, 0.21f}, NAVY);
}

constexpr std::array<Profile, 15> HILL = {{{0, 0},       {0.055f, 0.129f}, {0.14f, 0.45f}, {0.18f, 0.51f},
                                           {0.255f, 0.46f}, {0.375f, 0.83f}, {0.445f, 0.96f}, {0.5f, 1},
                                           {0.585f, 0.89f}, {0.655f, 0.6f},  {0.715f, 0.55f}, {0.78f, 0.62f},
                                           {0.85f, 0.5f},   {0.93f, 0.16f},  {1, 0}}};

void add_hills(Geometry& g) {
    struct Layer {
        float z;
        Hex colour;
        float width, height, x0;
    };
    for (Layer l : {Layer{-73, 0x9cdeea, 47.2f, 4.65f, 0.7f}, Layer{-68, 0x80d7e6, 39, 5.49f, -4.5f},
                    Layer{-56, 0x57c5d1, 26, 4.11f, -8.9f}}) {
        // The negative width mirrors the outline, so each pair is symmetric about x = 1.8. The
        // farthest layer spans -46.5 to 0.7 here and 2.9 to 50.1 in the second call.
        skyline(g, HILL, l.x0, -0.91f, -l.width, l.height, l.z, l.colour);
        skyline(g, HILL, -l.x0 + 3.6f, -0.91f, l.width, l.height, l.z, l.colour);
    }
}

constexpr std::array<Profile, 22> CLOUD = {{{-1, 0},        {-0.84f, 0.08f}, {-0.78f, 0.25f}, {-0.7f, 0.34f},
                                            {-0.57f, 0.32f}, {-0.5f, 0.59f},  {-0.41f, 0.68f}, {-0.31f, 0.65f},
                                            {-0.22f, 0.9f},  {-0.12f, 0.98f}, {-0.01f, 1},     {0.08f, 0.94f},
                                            {0.16f, 0.78f},  {0.19f, 0.56f},  {0.26f, 0.61f},  {0.36f, 0.55f},
                                            {0.44f, 0.34f},  {0.46f, 0.22f},  {0.55f, 0.29f},  {0.64f, 0.25f},
                                            {0.71f, 0.1f},   {1, 0}}};

constexpr std::array<Profile, 12> CLOUD_SHADE = {{{-0.92f, 0},   {-0.64f, 0.14f}, {-0.44f, 0.1f}, {-0.32f, 0.33f},
                                                  {-0.19f, 0.42f}, {-0.09f, 0.37f}, {0.02f, 0.25f}, {0.18f, 0.29f},
                                                  {0.27f, 0.19f},  {0.37f, 0.06f},  {0.59f, 0.11f}, {0.94f, 0}}};

void add_clouds(Geometry& g) {
    struct Cloud {
        float cx, cy, sx, sy;
    };
    for (Cloud c : {Cloud{-40, 12.1f, 18.8f, 9.2f}, Cloud{32.2f, 12.5f, -19.2f, 7.65f}, Cloud{-5.9f, 5.4f, 14.2f, 4.85f},
                    Cloud{16, 6.6f, -12.2f, 4.9f}}) {
        skyline(g, CLOUD, c.cx, c.cy, c.sx, c.sy, -89, 0xfffef3);
        // The shade reuses the cloud's centre and scale to stay aligned with it, and sits 0.6
        // nearer so that it shows in front.
        skyline(g, CLOUD_SHADE, c.cx, c.cy, c.sx, c.sy, -88.4f, 0xcfedff);
        // Three trailing wisps under the cloud's base, shrinking as they fall away.
        for (int j = 0; j < 3; ++j) {
            float fj = static_cast<float>(j);
            float x = c.cx + c.sx * (-0.45f + 0.42f * fj), y = c.cy - c.sy * (0.09f + 0.05f * fj);
            // A mirrored cloud has a negative sx: the position above keeps that sign, while the
            // width needs the absolute value.
            float w = std::fabs(c.sx) * (0.16f - 0.03f * fj), h = c.sy * 0.025f;
            g.quad({x - w, y, -88.4f}, {x, y - h, -88.4f}, {x + w, y, -88.4f}, {x, y + h, -88.4f}, 0xe7f8ff);
        }
    }
}

void add_gulls(Geometry& g) {
    struct Gull {
        float x, y, span;
    };
    constexpr float Z = -52;
    for (Gull b : {Gull{1.25f, 8.03f, 2.34f}, Gull{3.97f, 10.4f, 1.6f}, Gull{5.04f, 8.98f, 1.08f},
                   Gull{-20.2f, 11.03f, 1.96f}, Gull{-18.48f, 12.62f, 1.32f}}) {
        float s = b.span;
        for (float e : {-1.0f, 1.0f}) {
            auto at = [&](float dx, float dy, float z) { return V{b.x + e * dx * s, b.y + dy * s, z}; };
            // A bent wing: shoulder, raised elbow, tip and the trailing edge back to the body.
            g.quad(at(0.06f, 0.03f, Z), at(0.26f, 0.13f, Z), at(0.5f, 0.06f, Z), at(0.22f, 0.03f, Z), 0xfffff2);
            // These triangles lie 0.01 in front of the wings, so their overlap does not share a
            // plane.
            const V root[3] = {at(0, -0.015f, Z + 0.01f), at(0.1f, 0.01f, Z + 0.01f), at(0, 0.04f, Z + 0.01f)};
            g.fan(root, 0xf4fdff);
        }
    }
}

void add_glitter(Geometry& g) {
    constexpr Hex SPARKLE = 0xffffff;
    struct Star {
        float x, y;
    };
    for (Star s : {Star{-0.86f, 0.48f}, Star{4.1f, 0.26f}, Star{6.61f, 0.95f}}) {
        V c{s.x, s.y, -118};
        for (int k = 0; k < 4; ++k) {
            // k = 0..3 points right, up, left and down. Each ray is a thin kite from the centre,
            // widest 15% of the way out.
            V dir = k % 2 == 0 ? V{k == 0 ? 0.75f : -0.75f, 0, 0} : V{0, k == 1 ? 0.45f : -0.45f, 0};
            V across = k % 2 == 0 ? V{0, 0.04f, 0} : V{0.04f, 0, 0};
            g.quad(c, c + dir * 0.15f + across, c + dir, c + dir * 0.15f - across, SPARKLE);
        }
    }
    // The game's own LCG scatters the diamonds the same way on every run.
    std::uint32_t state = 20261;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^32 by definition. The top 24 bits then fit a float
        // exactly, so the result stays below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int k = 0; k < 53; ++k) {
        // Draw order is part of the pattern: x, y and w take one value each per diamond, so an
        // extra draw would move all the later ones.
        float x = -8.8f + 21.6f * next(), y = -1.0f + 2.24f * next();
        float w = 0.09f + 0.09f * next(), h = 0.035f;
        g.quad({x - w, y, -120}, {x, y - h, -120}, {x + w, y, -120}, {x, y + h, -120}, k < 35 ? SPARKLE : 0xa4ffff);
    }
}

void add_backdrop(Geometry& g) {
    constexpr float Z = -127;
    auto band = [&](float y0, float y1, Hex c) { g.quad({-110, y0, Z}, {110, y0, Z}, {110, y1, Z}, {-110, y1, Z}, c); };
    // Each edge comes from its own index so neighbouring bands share it bit for bit.
    auto sea = [](int i) { return -1.12f + 0.15f * static_cast<float>(i); };
    auto sky = [](int i) { return 1.28f + 0.177f * static_cast<float>(i); };
    for (int i = 0; i < 16; ++i) {
        // sea(16) also works out at 1.28 on paper but may round differently, so the last sea band
        // ends on sky(0) itself and leaves no crack at the horizon.
        band(sea(i), i == 15 ? sky(0) : sea(i + 1), blend(0x1197e4, 0x43dfff, static_cast<float>(i) / 15.0f));
    }
    for (int i = 0; i < 40; ++i) band(sky(i), sky(i + 1), blend(0xc8f7ff, 0x68caf7, static_cast<float>(i) / 39.0f));
}

} // namespace

V shore_point(int edge, int column) {
    // Columns spread out toward the sides; both coordinates wobble so no edge runs straight.
    float across = static_cast<float>(column);
    float phase = 16.7f * static_cast<float>(edge) + 53.5f * across;
    // Before the wobble the cubic puts column 1 at 3.43 and column 11 at 77.33, so the quads widen
    // away from the middle.
    float x = (0.03f * across * across + 3.4f) * across + 0.88f * std::sin(0.61f * phase);
    // The index is not checked, so edge must be within 0..8.
    float edge_z = SHORE[edge].z;
    float z = edge_z + (0.01f - 0.007f * edge_z) * std::cos(phase) + 0.59f * std::sin(0.54f * x);
    return {x, SHORE[edge].y, z};
}

void add_shore(Geometry& g) {
    for (int band = 0; band < 8; ++band) {
        for (int column = -11; column < 11; ++column) {
            // Neighbouring quads ask for the same edge and column and get identical corners, so
            // the wobble opens no gaps.
            g.quad(shore_point(band, column), shore_point(band, column + 1), shore_point(band + 1, column + 1),
                   shore_point(band + 1, column), BANDS[band]);
        }
    }
}

void add_sea(Geometry& g) {
    constexpr float Y = -0.95f;
    // The shore's outer edge wobbles by up to 0.88 around z = -40. Starting at -39, slightly
    // lower, keeps water under that whole edge.
    ground(g, -110, 110, -51, -39, Y, 0x0cafe5);
    ground(g, -110, 110, -68, -51, Y, 0x159edd);
    ground(g, -110, 110, -145, -68, Y, 0x208cd3);
    constexpr Hex GLINTS[4] = {0x87f9ee, 0xb4ffff, 0x55e6f4, 0xeefffc};
    for (int k = 0; k < 56; ++k) {
        // Multiples of k modulo a prime scatter the glints without repeating a position. For k = 1
        // the remainders are 19 and 137, giving xa = -19.79 and z = -36.45.
        float xa = 0.59f * static_cast<float>((19 * k) % 107) - 31.0f;
        float xb = xa + 0.48f + 0.31f * static_cast<float>(k % 7);
        float z = -22.2f - 0.104f * static_cast<float>((137 * k) % 503);
        g.quad({xa, -0.86f, z}, {xb, -0.86f, z}, {xb - 0.24f, -0.86f, z - 0.31f}, {xa - 0.24f, -0.86f, z - 0.31f},
               GLINTS[k % 4]);
    }
}

void add_island(Geometry& g) {
    add_island_mound(g);
    add_lighthouse(g);
}

void add_far_scenery(Geometry& g) {
    add_hills(g);
    add_clouds(g);
    add_gulls(g);
    add_glitter(g);
    add_backdrop(g);
}
