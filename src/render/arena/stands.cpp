// The stadium along both sidelines: three-tier stands with their seeded
// spectators (flag wavers go to the bobbing crowd mesh), the pennant lines
// above the big stands, and the planters between the stands.

#include <array>
#include <cmath>

#include "render/arena/parts.hpp"

namespace {

// Builds the stands, their spectators, the pennant lines and the planters, once for each entry of
// SIDES. stand_seats turns a stand's size, side and tier into seat positions and seeds, and
// spectator derives size, colours and accessories from the seed alone, so the same arguments give
// the same crowd. The test seed % 4 == 1 appears twice and must agree: stand uses it to choose the
// crowd mesh, and spectator uses it to add the raised arm and flag. Lit faces go through Side or
// the upward helpers, which settle their winding.
constexpr std::array<Hex, 8> SHIRTS = {0xff5051, 0x31dfc4, 0xffaf1c, 0xfffff6, 0x5478ef, 0xff72ac, 0xffea60, 0x36c1fa};
constexpr std::array<Hex, 5> SKINS = {0xffcd96, 0xbc754c, 0xffd8aa, 0xec9960, 0xffbb81};
constexpr std::array<Hex, 7> HAIRS = {0x512e39, 0xffc630, 0x3a293d, 0xad4f26, 0xfffff6, 0x123663, 0xff5051};
constexpr std::array<Hex, 4> HAND_FLAGS = {0xff5051, 0x25e6ce, 0xffc630, 0x5478ef};

struct Tier {
    float x, seat_y, seat_height, top_y, floor_y, spectator_y;
    int seed_base, seed_offset;
};

// The rows are 1.05 apart, the depth of a seat block, so they meet without gaps. Each seat_y is
// half its seat_height, which stands the block on y = 0. floor_y clears the 0.14 thick slab around
// top_y: 0.68 + 0.07 = 0.75, under 0.765.
constexpr std::array<Tier, 3> TIERS = {{
    {9.03f, 0.34f, 0.68f, 0.68f, 0.765f, 0.68f, 1237, 0},
    {10.08f, 0.635f, 1.27f, 1.27f, 1.355f, 1.27f, 1458, 17},
    {11.13f, 0.93f, 1.86f, 1.86f, 1.945f, 1.86f, 1679, 34},
}};

// Spectator-local frame: `front` points at the court (toward -sign in x), `across` along z.
struct Body {
    V origin;
    Side side;

    // Subtracting sign * front moves toward x = 0 from either side, so the body code below needs
    // no left and right cases.
    V at(float front, float up, float across) const {
        return {origin.x - side.sign * front, origin.y + up, origin.z + across};
    }
};

void spectator(Geometry& g, V position, int seed, Side side) {
    Body body{position, side};
    float size = 0.94f + 0.035f * static_cast<float>(seed % 6); // s
    // Seeds from stand_seats are below 9887, so the product fits 32 bits. Seed 1872 gives
    // 89225136, shifted down to 170, and 170 % 8 picks entry 2.
    Hex shirt = SHIRTS[((static_cast<std::uint32_t>(seed) * 47663u) >> 19) % 8];
    Hex skin = SKINS[seed % 5];
    Hex hair = HAIRS[seed % 7];

    // Torso: a box tapering toward the shoulders, open at top and bottom; its
    // depth runs toward the court, its width along z.
    float height = 0.5f * size;
    float low_depth = 0.15f, low_width = 0.21f * size, high_depth = 0.11f, high_width = 0.16f * size;
    // The torso corners are listed for the side of sign +1, counter-clockwise seen from outside;
    // side.panel reverses them for the other side. A new face must follow the same order.
    side.panel(g, body.at(low_depth, 0, -low_width), body.at(low_depth, 0, low_width),
               body.at(high_depth, height, high_width), body.at(high_depth, height, -high_width), shirt);
    side.panel(g, body.at(-low_depth, 0, low_width), body.at(-low_depth, 0, -low_width),
               body.at(-high_depth, height, -high_width), body.at(-high_depth, height, high_width), shirt);
    side.panel(g, body.at(low_depth, 0, low_width), body.at(-low_depth, 0, low_width),
               body.at(-high_depth, height, high_width), body.at(high_depth, height, high_width), shirt);
    side.panel(g, body.at(-low_depth, 0, -low_width), body.at(low_depth, 0, -low_width),
               body.at(high_depth, height, -high_width), body.at(-high_depth, height, -high_width), shirt);

    // Head: a pentagonal prism with a pointed crown; the two back faces are hair.
    constexpr float TURN = 1.2566371f, HALF = 0.62831855f;
    float radius = 0.13f * size, neck = height + 0.01f, crown = neck + 0.22f * size, apex = crown + 0.1f * size;
    // Starting half a step back puts corners 0 and 1 at -36 and +36 degrees, so face 0 looks
    // straight at the court and faces 2 and 3 are at the back.
    auto rim = [&](int j, float y) {
        float angle = TURN * static_cast<float>(j) - HALF;
        return body.at(radius * std::cos(angle), y, radius * std::sin(angle));
    };
    for (int j = 0; j < 5; ++j) {
        Hex face = j == 2 || j == 3 ? hair : skin;
        side.panel(g, rim(j, neck), rim(j + 1, neck), rim(j + 1, crown), rim(j, crown), face);
        side.triangle(g, rim(j, crown), rim(j + 1, crown), body.at(0, apex, 0), hair);
    }
    // radius * cos(HALF) is the distance to the flat front face, not to its corners; the extra
    // 0.006 lifts the eyes off it.
    float face_front = radius * std::cos(HALF) + 0.006f, eye_y = neck + 0.13f * size;
    for (float eye_side : {-1.0f, 1.0f}) {
        float eye = 0.045f * size * eye_side;
        g.quad(body.at(face_front, eye_y, eye - 0.016f), body.at(face_front, eye_y, eye + 0.016f),
               body.at(face_front, eye_y + 0.045f, eye + 0.016f), body.at(face_front, eye_y + 0.045f, eye - 0.016f),
               NAVY);
    }
    // These residues also select HAIRS entries 1, 4 and 6, so the hair colour on the crown doubles
    // as the cap's and the peak matches it. Reordering HAIRS changes which colours become caps.
    if (seed % 7 == 1 || seed % 7 == 4 || seed % 7 == 6) {
        // A cap whose peak juts out toward the court.
        float half_width = radius * 1.05f, front = radius * std::cos(HALF), peak = front + 0.12f;
        side.panel(g, body.at(front, crown, half_width), body.at(front, crown, -half_width),
                   body.at(peak, crown - 0.03f, -half_width), body.at(peak, crown - 0.03f, half_width), hair);
    }

    if (seed % 4 == 1) {
        V shoulder = body.at(0, 0.42f * size, 0.2f * size), hand = body.at(0.02f, 0.92f * size, 0.3f * size);
        g.tube(shoulder, hand, skin, 4, 0.097f, 0.074f);
        float flag = 0.03f, near = 0.28f * size, far = 0.66f * size, low = 0.86f * size, high = 1.12f * size;
        g.quad(body.at(flag, low, near), body.at(flag, low, far), body.at(flag, high, far), body.at(flag, high, near),
               WHITE_PAINT);
        // The low two bits of the seed are fixed at 01 in this branch, so the next two choose the
        // colour: seed 21 gives 5 & 3 = 1. The mask relies on HAND_FLAGS having four entries.
        side.triangle(g, body.at(flag + 0.01f, 0.89f * size, 0.33f * size),
                      body.at(flag + 0.01f, 0.99f * size, 0.6f * size),
                      body.at(flag + 0.01f, 1.09f * size, 0.33f * size), HAND_FLAGS[(seed >> 2) & 3]);
    }
}

void stand(Geometry& still, Geometry& crowd, int count, Side side, float start_z) {
    // Each seat takes 1.1 along z, so nine seats from -11.6 end at -1.7 and six from 1.85 end at
    // 8.45. The planter at z = 0 stands in the gap.
    float length = 1.1f * static_cast<float>(count), mid = start_z + 0.5f * length;
    for (int tier = 0; tier < 3; ++tier) {
        const Tier& t = TIERS[tier];
        float x = t.x * side.sign;
        still.block({x, t.seat_y, mid}, {1.05f, t.seat_height, length}, 0xe4fbf6);
        still.block({x, t.top_y, mid}, {1.09f, 0.14f, length + 0.06f}, 0x268bc4);
        // The floor is the footway in front of each row of seats.
        ground(still, x - 0.545f * side.sign, x - 0.2f * side.sign, start_z - 0.03f, start_z + length + 0.03f,
               t.floor_y, 0x185381);
        for (const Seat& seat : stand_seats(count, side.sign, start_z, tier)) {
            spectator(seat.seed % 4 == 1 ? crowd : still, seat.position, seat.seed, side);
        }
    }
    // The back wall reaches down to the sand so the stand never floats.
    still.block({11.78f * side.sign, 0.86f, mid}, {0.24f, 2.36f, length + 0.06f}, 0x1376b0);
    // The wall's top is 0.86 + 1.18 = 2.04, exactly where this trim begins.
    still.block({11.78f * side.sign, 2.09f, mid}, {0.27f, 0.1f, length + 0.06f}, 0xffc630);
}

constexpr std::array<Hex, 5> PENNANTS = {0xffc630, 0xff5051, 0xfffff6, 0x25e6ce, 0xff8839};

// A parabola for the sagging line: 4.4 at both ends, and 4.4 - 2.85 / 4 = 3.69 in the middle.
float line_y(float u) { return 4.4f - 2.85f * u * (1.0f - u); }

void pennant_line(Geometry& g, Side side) {
    float x = 11.7f * side.sign;
    auto point = [&](float u, float below) { return V{x, line_y(u) - below, -11.65f + 10.05f * u}; };
    for (float z : {-11.65f, -1.6f}) {
        g.tube({x, 0, z}, {x, 4.59f, z}, WHITE_PAINT, 4, 0.062f, 0.048f);
        g.globe({x, 4.59f + 0.08f, z}, {0.12f, 0.12f, 0.12f}, 0xffc630, 4, 2);
    }
    for (int m = 0; m <= 10; ++m) {
        // u1 is computed just as the next segment's u0 will be, so the eleven straight pieces join
        // exactly.
        float u0 = static_cast<float>(m) / 11.0f, u1 = static_cast<float>(m + 1) / 11.0f;
        g.quad(point(u0, 0.05f), point(u1, 0.05f), point(u1, 0), point(u0, 0), WHITE_PAINT);
        float fm = static_cast<float>(m);
        side.triangle(g, point((fm + 0.08f) / 11.0f, 0.02f), point((fm + 0.59f) / 11.0f, 0.68f),
                      point((fm + 0.92f) / 11.0f, 0.02f), PENNANTS[m % 5]);
    }
}

constexpr std::array<Hex, 34> LEAVES = {
    0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775, 0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775,
    0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775, 0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775,
    0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775, 0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775,
    0x0a9662, 0x44bf46, 0x0a9662, 0x44bf46};

void planter(Geometry& g, Side side, float cz) {
    float cx = 8.92f * side.sign;
    g.block({cx, 0.54f, cz}, {1.13f, 1.08f, 2.72f}, 0xf7f4df);
    g.block({cx, 1.08f, cz}, {1.28f, 0.13f, 2.87f}, WHITE_PAINT);
    constexpr float SOIL = 1.146f;
    // The rim's top is at 1.08 + 0.065 = 1.145, so the soil lies 0.001 above it and is not hidden
    // inside the block.
    ground(g, cx - 0.52f, cx + 0.52f, cz - 1.32f, cz + 1.32f, SOIL, 0x076058);
    for (int i = 0; i < 34; ++i) {
        // Golden-angle turns spread the blades evenly around the bed.
        float turn = 2.39996f * static_cast<float>(i);
        V dir{std::cos(turn), 0, std::sin(turn)}, across{-dir.z, 0, dir.x};
        float reach = 0.32f + 0.03f * static_cast<float>((i * 7) % 5);
        float rise = 0.42f + 0.08f * static_cast<float>(i % 3);
        // i % 3 deals the blades into three rows at x offsets of -0.26, 0 and 0.26, while z
        // advances evenly along the bed. The half step keeps both ends equally inset.
        V base = side.at(8.92f + 0.26f * static_cast<float>(i % 3 - 1), SOIL, 0) +
                 V{0, 0, cz - 1.15f + 2.3f * (static_cast<float>(i) + 0.5f) / 34.0f};
        V tip = base + dir * reach + V{0, rise, 0};
        // At 45% of the reach the blade has already gained 55% of its rise, so it bows upward
        // instead of running straight to the tip.
        V mid = base + dir * (0.45f * reach) + V{0, 0.55f * rise, 0};
        V left = mid + across * 0.09f, right = mid - across * 0.09f;
        // Blades point in all directions and just their base is mirrored, so the winding cannot
        // follow from the side; upward_panel settles it for each blade.
        upward_panel(g, base, left, tip, right, LEAVES[i]);
    }
    for (int j = 0; j < 5; ++j) {
        float dx = j % 2 == 0 ? -0.12f : 0.12f;
        g.globe(side.at(8.92f + dx, 1.58f + 0.06f * static_cast<float>(j % 2), 0) + V{0, 0, cz - 1.0f + 0.5f * static_cast<float>(j)},
                {0.12f, 0.12f, 0.12f}, j % 2 == 0 ? 0xff5051 : 0xffc630, 4, 2);
    }
}

} // namespace

std::vector<Seat> stand_seats(int count, float sign, float start_z, int tier) {
    const Tier& t = TIERS[tier];
    // The two factors of each seat's seed (m and l): the sides and sizes of stand differ.
    int first = sign > 0 ? 611 * count + 793 : 611 * count;
    int second = sign > 0 ? 47 * count + 61 : 47 * count;
    std::vector<Seat> seats;
    for (int k = 0; k < count; ++k) {
        // For nine seats at sign -1, tier 0 and k = 0 this is (5499 + 1237) * 423 = 2849328, and
        // the remainder is 1872. With the counts used here the product stays in the low millions,
        // well inside an int.
        int seed = ((first + 13 * k + t.seed_base) * (second + k + t.seed_offset)) % 9887;
        // The seed shifts the spectator between 0.39 and 0.62 of the seat's width, so neighbours
        // look uneven but stay in their own seats.
        float z = start_z + 1.1f * (static_cast<float>(k) + 0.39f + 0.046f * static_cast<float>(seed % 6));
        seats.push_back({{t.x * sign, t.spectator_y, z}, seed});
    }
    return seats;
}

void add_stands(Geometry& still, Geometry& crowd) {
    for (Side side : SIDES) {
        stand(still, crowd, 9, side, -11.6f);
        stand(still, crowd, 6, side, 1.85f);
    }
}

void add_flags(Geometry& g) {
    for (Side side : SIDES) pennant_line(g, side);
}

void add_planters(Geometry& g) {
    for (Side side : SIDES) {
        planter(g, side, 0);
        planter(g, side, -13.15f);
    }
}
