// The playing surface and what stands on it: court paint and lines, the
// emblem and apron decorations, the net with its posts, and the walls with
// their advertising boards. Painted layers are separated by a few millimetres
// of height so that no two colours ever share a plane.

#include <algorithm>
#include <cmath>

#include "core/units.hpp"
#include "render/arena/parts.hpp"
#include "tennis/court.hpp"

namespace {

void add_surface(Geometry& g) {
    ground(g, -HALF_WIDTH, HALF_WIDTH, -SERVICE_LINE, SERVICE_LINE, 0, 0x0c9be2);
    for (float sign : {-1.0f, 1.0f}) {
        ground(g, -HALF_WIDTH, HALF_WIDTH, SERVICE_LINE * sign, BASELINE * sign, 0, 0x0b85d7);
        ground(g, -5.28f, 5.28f, 9 * sign, 9.28f * sign, 0, 0x0861b6);
        ground(g, HALF_WIDTH * sign, 5.28f * sign, -BASELINE, BASELINE, 0, 0x0861b6);
        ground(g, -8.5f, 8.5f, 9.28f * sign, 13.2f * sign, 0, 0x0ac8be);
        ground(g, 5.28f * sign, 8.5f * sign, -9.28f, 9.28f, 0, 0x0ac8be);
        ground(g, 5.28f * sign, 5.37f * sign, -9.36f, 9.36f, 0.003f, 0x60f4d4);
        ground(g, -5.37f, 5.37f, 9.28f * sign, 9.36f * sign, 0.003f, 0x60f4d4);
    }
}

void add_lines(Geometry& g) {
    for (float sign : {-1.0f, 1.0f}) {
        ground(g, 4.95f * sign, 5.05f * sign, -9.06f, 9.06f, 0.01f, WHITE_PAINT);
        ground(g, -HALF_WIDTH, HALF_WIDTH, 8.91f * sign, 9.09f * sign, 0.01f, WHITE_PAINT);
        ground(g, -HALF_WIDTH, HALF_WIDTH, 4.775f * sign, 4.925f * sign, 0.01f, WHITE_PAINT);
        ground(g, -0.05f, 0.05f, 8.63f * sign, 8.97f * sign, 0.01f, WHITE_PAINT);
    }
    ground(g, -0.047f, 0.047f, -SERVICE_LINE, SERVICE_LINE, 0.01f, WHITE_PAINT);
}

// A rising sun over three waves, painted on the player's half just behind the net.
void add_emblem(Geometry& g) {
    constexpr float Y = 0.004f, CZ = 1.49f;
    auto polar = [&](float r, float angle) { return V{r * std::cos(angle), Y, CZ - r * std::sin(angle)}; };
    V disc[14];
    disc[0] = {0, Y, CZ};
    for (int k = 0; k <= 12; ++k) disc[k + 1] = polar(1.07f, HALF_TURN * static_cast<float>(k) / 12.0f);
    g.fan(disc, 0x32b6eb);

    // Rays run out to 1.6, except near the middle where they stop short of the net and its shadow.
    constexpr float RAY_REACH = 1.6f, NET_CLEARANCE = 0.05f;
    for (int k = 0; k < 12; ++k) {
        float mid = HALF_TURN * (static_cast<float>(k) + 0.5f) / 12.0f;
        float toward_net = std::fmax(std::sin(mid - 0.075f), std::sin(mid + 0.075f));
        float outer = std::fmin(RAY_REACH, (CZ - NET_CLEARANCE) / toward_net);
        g.quad(polar(1.1f, mid - 0.05f), polar(1.1f, mid + 0.05f), polar(outer, mid + 0.075f),
               polar(outer, mid - 0.075f), 0x21b4ea);
    }

    struct Wave {
        float half_width, z;
    };
    for (Wave w : {Wave{2.05f, 1.9f}, Wave{1.57f, 2.4f}, Wave{1.03f, 2.85f}}) {
        auto edge = [&](int i, float side) {
            float x = w.half_width * (-1.0f + static_cast<float>(i) / 6.0f);
            float z = w.z + 0.15f * std::sin(2.2f * x / w.half_width * HALF_TURN) + 0.15f * side;
            return V{x, Y, z};
        };
        for (int i = 0; i < 12; ++i) g.quad(edge(i, 1), edge(i + 1, 1), edge(i + 1, -1), edge(i, -1), 0x29b4ec);
    }
}

void add_apron(Geometry& g) {
    // The game's name painted on the ground beyond the player's baseline, read from the match camera.
    lettering(g, {-2.14f, 0.004f, 10.49f}, {4.75f, 0, 0}, {0, 0, -0.83f}, 0x70f3d8);

    for (float sign : {-1.0f, 1.0f}) {
        ground(g, 7.66f * sign, 8.45f * sign, -13.1f, 13.1f, 0.003f, 0x08a9b3);
        ground(g, 7.92f * sign, 8.45f * sign, -13.1f, 13.1f, 0.005f, 0x078fa6);
        ground(g, 8.14f * sign, 8.45f * sign, -13.1f, 13.1f, 0.007f, 0x11669a);
        ground(g, 7.06f * sign, 7.58f * sign, -10.1f, 0.4f, 0.005f, 0x0ab7b6);
        ground(g, 7.06f * sign, 7.58f * sign, -0.4f, 10.1f, 0.005f, 0x0ab7b6);
        ground(g, 6.5f * sign, 7.02f * sign, -8, 2.5f, 0.005f, 0x12dcbd);
        ground(g, 6.5f * sign, 7.02f * sign, -2.5f, 8, 0.005f, 0x12dcbd);
        // Overlapping towels: each later one lies on top, so only its uncovered part is painted below it.
        for (float end : {-1.0f, 1.0f}) {
            constexpr Hex TOWELS[3] = {0x69f6da, 0xffc630, 0xff9443};
            for (int i = 0; i < 3; ++i) {
                float z0 = 8.36f + 0.54f * static_cast<float>(i);
                float z1 = i < 2 ? z0 + 0.54f : z0 + 1.69f;
                ground(g, 6.1f * sign, 7.48f * sign, z0 * end, z1 * end, 0.008f, TOWELS[i]);
            }
        }
    }
    ground(g, -8.4f, 8.4f, -13.1f, -12.39f, 0.004f, 0x08abb0);
    ground(g, -8.4f, 8.4f, -13.1f, -12.69f, 0.008f, 0x086190);
}

constexpr float NET_HALF = 5.84f, SECTION = 1.46f;

// Top of the net's white tape at a section end: 1.0 at the centre, 1.14 at the posts.
float tape_top(float x) {
    float r = x / NET_HALF;
    return 1.0f + 0.14f * r * r;
}

// The tape's top edge runs straight across each section, so the sag is a polyline.
float section_top(float x) {
    int s = std::clamp(static_cast<int>(std::floor((x + NET_HALF) / SECTION)), 0, 7);
    float x0 = -NET_HALF + SECTION * static_cast<float>(s);
    return tape_top(x0) + (tape_top(x0 + SECTION) - tape_top(x0)) * (x - x0) / SECTION;
}

// The mesh strands reach up behind the navy band, to just below the tape.
constexpr float STRAND_BELOW_TAPE = 0.105f, BAND_BELOW_TAPE = 0.15f, TAPE_DEPTH = 0.111f;

void add_net_mesh(Geometry& g) {
    constexpr Hex MESH = 0x146298;
    constexpr float Z = 0, FRONT = 0.006f, BOTTOM = 0.045f, STRAND = 0.038f;
    for (int s = 0; s < 8; ++s) {
        float x0 = -NET_HALF + SECTION * static_cast<float>(s), x1 = x0 + SECTION;
        float t0 = tape_top(x0), t1 = tape_top(x1);
        for (int j = 0; j < 5; ++j) {
            float f = static_cast<float>(j) / 5.0f;
            float y0 = BOTTOM + f * (t0 - STRAND_BELOW_TAPE - BOTTOM), y1 = BOTTOM + f * (t1 - STRAND_BELOW_TAPE - BOTTOM);
            g.quad({x0, y0, Z}, {x1, y1, Z}, {x1, y1 + STRAND, Z}, {x0, y0 + STRAND, Z}, MESH);
        }
        g.quad({x0, t0 - BAND_BELOW_TAPE, FRONT}, {x1, t1 - BAND_BELOW_TAPE, FRONT}, {x1, t1 - TAPE_DEPTH, FRONT},
               {x0, t0 - TAPE_DEPTH, FRONT}, NAVY);
        g.quad({x0, t0 - TAPE_DEPTH, FRONT}, {x1, t1 - TAPE_DEPTH, FRONT}, {x1, t1, FRONT}, {x0, t0, FRONT},
               WHITE_PAINT);
    }
    for (int j = 1; j <= 28; ++j) {
        for (float sign : {-1.0f, 1.0f}) {
            float x = 0.2015f * static_cast<float>(j) * sign;
            float top = section_top(x) - STRAND_BELOW_TAPE;
            g.quad({x - 0.02f, BOTTOM, Z}, {x + 0.02f, BOTTOM, Z}, {x + 0.02f, top, Z}, {x - 0.02f, top, Z}, MESH);
        }
    }
    constexpr float STRAP = 0.012f;
    for (float sign : {-1.0f, 1.0f}) {
        g.quad({5.78f * sign, 0, STRAP}, {5.84f * sign, 0, STRAP}, {5.84f * sign, 1.036f, STRAP},
               {5.78f * sign, 1.036f, STRAP}, WHITE_PAINT);
    }
    g.quad({-0.046f, 0, STRAP}, {0.046f, 0, STRAP}, {0.046f, 0.896f, STRAP}, {-0.046f, 0.896f, STRAP}, WHITE_PAINT);

    // The net's shadow falls away from the sun, darkest right under the net.
    ground(g, -5, 5, -0.78f, -0.5f, 0.002f, 0x0c90d4);
    ground(g, -5, 5, -0.5f, -0.22f, 0.002f, 0x0b7fc6);
    ground(g, -5, 5, -0.22f, 0.04f, 0.002f, 0x0979bb);
}

void add_posts(Geometry& g) {
    struct Stage {
        float top, radius;
        Hex colour;
    };
    constexpr Stage STACK[5] = {
        {0.12f, 0.21f, NAVY},  {0.92f, 0.132f, 0x143f74}, {1.08f, 0.135f, 0xffc630},
        {1.21f, 0.132f, NAVY}, {1.27f, 0.14f, WHITE_PAINT}};
    for (float sign : {-1.0f, 1.0f}) {
        float x = 5.92f * sign, bottom = 0;
        for (const Stage& s : STACK) {
            g.tube({x, bottom, 0}, {x, s.top, 0}, s.colour, 6, s.radius, s.radius);
            bottom = s.top;
        }
        ground(g, x - 0.37f, x + 0.37f, -0.86f, -0.03f, 0.002f, 0x08899e);
        oval(g, {x, 0.004f, 0}, 0.34f, 0.29f, 0x106e87);
    }
}

struct Board {
    float from, to;
    Hex colour;
    bool striped;
};

void add_back_wall(Geometry& g) {
    g.block({0, 0.49f, -13.03f}, {16.9f, 1.0f, 0.4f}, NAVY);
    g.block({0, 1.01f, -13.03f}, {16.9f, 0.09f, 0.49f}, WHITE_PAINT);
    constexpr Board BOARDS[9] = {{-8.4f, -6.62f, 0xffc630, false}, {-6.54f, -5.02f, 0x69f6da, false},
                                 {-4.94f, -3.62f, 0xff5051, true},  {-3.54f, -2.2f, 0x0ba7c3, true},
                                 {-2.12f, 2.54f, 0x0b7ec7, false},  {2.62f, 3.96f, 0x0ba7c3, true},
                                 {4.04f, 5.36f, 0xff5051, true},    {5.44f, 6.96f, 0x69f6da, false},
                                 {7.04f, 8.4f, 0xffc630, false}};
    auto face = [&](float x0, float x1, float y0, float y1, float z, Hex c) {
        g.quad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, c);
    };
    for (const Board& b : BOARDS) {
        face(b.from, b.to, 0.1f, 0.88f, -12.81f, b.colour);
        if (b.striped) face(b.from, b.to, 0.42f, 0.52f, -12.79f, 0x69f6da);
    }
    face(-2.12f, 2.54f, 0.12f, 0.16f, -12.79f, 0x69f6da);
    face(-2.12f, 2.54f, 0.82f, 0.86f, -12.79f, 0x69f6da);
    lettering(g, {-1.88f, 0.19f, -12.77f}, {4.18f, 0, 0}, {0, 0.59f, 0}, WHITE_PAINT);
}

void add_side_barriers(Geometry& g) {
    constexpr Hex PANELS[6] = {0x09639f, 0x067dc2, 0x69f6da, 0xffc630, 0xff5051, 0x0866ac};
    constexpr float MIDDLE = -0.45f, LENGTH = 2.0f;
    for (Side side : SIDES) {
        float x = 8.32f * side.sign;
        g.block({x, 0.48f, MIDDLE}, {0.22f, 0.96f, 25}, NAVY);
        g.block({x, 1.0f, MIDDLE}, {0.29f, 0.08f, 25}, WHITE_PAINT);
        g.block({x, 0.12f, MIDDLE}, {0.26f, 0.1f, 25}, 0x27bde5);
        float face = x - 0.115f * side.sign;
        // Six boards run out from the middle each way, in the same colour order.
        for (float way : {-1.0f, 1.0f}) {
            for (int i = 0; i < 6; ++i) {
                float z0 = MIDDLE + way * (0.04f + LENGTH * static_cast<float>(i));
                float z1 = MIDDLE + way * (LENGTH * static_cast<float>(i + 1) - 0.04f);
                g.quad({face, 0.22f, z0}, {face, 0.22f, z1}, {face, 0.84f, z1}, {face, 0.84f, z0}, PANELS[i]);
            }
        }
        // Reads left to right from the court: facing +x that is toward +z.
        float lettering_x = x - 0.125f * side.sign;
        lettering(g, {lettering_x, 0.3f, MIDDLE - 1.9f * side.sign}, {0, 0, 3.8f * side.sign}, {0, 0.46f, 0},
                  WHITE_PAINT);
    }
}

} // namespace

void add_court(Geometry& g) {
    add_surface(g);
    add_lines(g);
    add_emblem(g);
    add_apron(g);
}

void add_net(Geometry& g) {
    add_net_mesh(g);
    add_posts(g);
}

void add_walls(Geometry& g) {
    add_back_wall(g);
    add_side_barriers(g);
}
