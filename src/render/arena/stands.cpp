// The stadium along both sidelines: three-tier stands with their seeded
// spectators (flag wavers go to the bobbing crowd mesh), the pennant lines
// above the big stands, and the planters between the stands.

#include <array>
#include <cmath>

#include "render/arena/parts.hpp"

namespace {

// Builds both sidelines from small tables, running each part once per side with x mirrored. A
// seat's integer seed decides the spectator's size, colours, cap and flag, and also which mesh
// receives the figure, so no random state is needed and the layout repeats exactly. Blocks, seats,
// pennants and planters share hand-matched z ranges and heights; moving one means checking the
// others.
constexpr std::array<Hex, 8> SHIRTS = {0xff5051, 0x31dfc4, 0xffaf1c, 0xfffff6, 0x5478ef, 0xff72ac, 0xffea60, 0x36c1fa};
constexpr std::array<Hex, 5> SKINS = {0xffcd96, 0xbc754c, 0xffd8aa, 0xec9960, 0xffbb81};
constexpr std::array<Hex, 7> HAIRS = {0x512e39, 0xffc630, 0x3a293d, 0xad4f26, 0xfffff6, 0x123663, 0xff5051};
constexpr std::array<Hex, 4> HAND_FLAGS = {0xff5051, 0x25e6ce, 0xffc630, 0x5478ef};

struct Tier {
    float x, seat_y, seat_height, top_y, floor_y, spectator_y;
    int seed_base, seed_offset;
};

// The numbers depend on each other: seat_height is twice seat_y, so each block stands on y = 0,
// and floor_y is 0.085 above top_y, just clear of the 0.14 thick cap centred there. Seeds step by
// 221 = 13 * 17 and 17, so a tier up continues the seed sequence 17 seats further on.
constexpr std::array<Tier, 3> TIERS = {{
    {9.03f, 0.34f, 0.68f, 0.68f, 0.765f, 0.68f, 1237, 0},
    {10.08f, 0.635f, 1.27f, 1.27f, 1.355f, 1.27f, 1458, 17},
    {11.13f, 0.93f, 1.86f, 1.86f, 1.945f, 1.86f, 1679, 34},
}};

// Spectator-local frame: `front` points at the court (toward -a in x), `across` along z.
struct Body {
    V origin;
    Side side;

    V at(float front, float up, float across) const {
        return {origin.x - side.a * front, origin.y + up, origin.z + across};
    }
};

// The seed must not be negative, because its remainders index the colour tables.
void spectator(Geometry& g, V position, int n, Side side) {
    Body b{position, side};
    float s = 0.94f + 0.035f * static_cast<float>(n % 6);
    // Hashing keeps shirts from following the simple cycles of skin and hair. For n = 100, 4766300
    // >> 19 is 9, so shirt 1 goes with skin 0 and hair 2.
    Hex shirt = SHIRTS[((static_cast<std::uint32_t>(n) * 47663u) >> 19) % 8];
    Hex skin = SKINS[n % 5];
    Hex hair = HAIRS[n % 7];

    // Torso: a box tapering toward the shoulders, open at top and bottom.
    float h = 0.5f * s, db = 0.15f, wb = 0.21f * s, dt = 0.11f, wt = 0.16f * s;
    // Corners are listed to face outward on the x > 0 side; since b.at mirrors x, side.panel
    // reverses them for the other side.
    side.panel(g, b.at(db, 0, -wb), b.at(db, 0, wb), b.at(dt, h, wt), b.at(dt, h, -wt), shirt);
    side.panel(g, b.at(-db, 0, wb), b.at(-db, 0, -wb), b.at(-dt, h, -wt), b.at(-dt, h, wt), shirt);
    side.panel(g, b.at(db, 0, wb), b.at(-db, 0, wb), b.at(-dt, h, wt), b.at(dt, h, wt), shirt);
    side.panel(g, b.at(-db, 0, -wb), b.at(db, 0, -wb), b.at(dt, h, -wt), b.at(-dt, h, -wt), shirt);

    // Head: a pentagonal prism with a pointed crown; the two back faces are hair.
    constexpr float TURN = 1.2566371f, HALF = 0.62831855f;
    float r = 0.13f * s, y0 = h + 0.01f, y1 = y0 + 0.22f * s, apex = y1 + 0.1f * s;
    auto rim = [&](int j, float y) {
        // Subtracting half a step centres face 0 on the front, which leaves faces 2 and 3 at the
        // back.
        float angle = TURN * static_cast<float>(j) - HALF;
        return b.at(r * std::cos(angle), y, r * std::sin(angle));
    };
    for (int j = 0; j < 5; ++j) {
        Hex face = j == 2 || j == 3 ? hair : skin;
        side.panel(g, rim(j, y0), rim(j + 1, y0), rim(j + 1, y1), rim(j, y1), face);
        side.triangle(g, rim(j, y1), rim(j + 1, y1), b.at(0, apex, 0), hair);
    }
    // The flat front of the prism lies at r * cos(HALF), not r; the extra 0.006 lifts the eyes off
    // it.
    float face_front = r * std::cos(HALF) + 0.006f, eye_y = y0 + 0.13f * s;
    for (float e : {-1.0f, 1.0f}) {
        float c = 0.045f * s * e;
        g.quad(b.at(face_front, eye_y, c - 0.016f), b.at(face_front, eye_y, c + 0.016f),
               b.at(face_front, eye_y + 0.045f, c + 0.016f), b.at(face_front, eye_y + 0.045f, c - 0.016f), NAVY);
    }
    // The same remainder picked the hair colour, so peaks occur just with hair entries 1, 4 and 6.
    if (n % 7 == 1 || n % 7 == 4 || n % 7 == 6) {
        float w = r * 1.05f, f0 = r * std::cos(HALF);
        side.panel(g, b.at(f0, y1, w), b.at(f0, y1, -w), b.at(f0 + 0.12f, y1 - 0.03f, -w), b.at(f0 + 0.12f, y1 - 0.03f, w), hair);
    }

    // This test must match the one in stand, which sends these figures to the crowd mesh;
    // otherwise a flag waver would stand still.
    if (n % 4 == 1) {
        V shoulder = b.at(0, 0.42f * s, 0.2f * s), hand = b.at(0.02f, 0.92f * s, 0.3f * s);
        g.tube(shoulder, hand, skin, 4, 0.097f, 0.074f);
        float f = 0.03f, z0 = 0.28f * s, z1 = 0.66f * s, fy0 = 0.86f * s, fy1 = 1.12f * s;
        g.quad(b.at(f, fy0, z0), b.at(f, fy0, z1), b.at(f, fy1, z1), b.at(f, fy1, z0), WHITE_PAINT);
        // The low two bits of n are fixed at 1 in this branch, so the colour comes from the next
        // two: n = 13 gives 3. The triangle sits 0.01 in front of the white cloth.
        side.triangle(g, b.at(f + 0.01f, 0.89f * s, 0.33f * s), b.at(f + 0.01f, 0.99f * s, 0.6f * s),
                      b.at(f + 0.01f, 1.09f * s, 0.33f * s), HAND_FLAGS[(n >> 2) & 3]);
    }
}

void stand(Geometry& still, Geometry& crowd, int count, Side side, float b) {
    // A seat takes 1.1 along z, so nine seats from b = -11.6 reach z -1.7.
    float d = 1.1f * static_cast<float>(count), mid = b + 0.5f * d;
    for (int tier = 0; tier < 3; ++tier) {
        const Tier& t = TIERS[tier];
        float x = t.x * side.a;
        still.block({x, t.seat_y, mid}, {1.05f, t.seat_height, d}, 0xe4fbf6);
        still.block({x, t.top_y, mid}, {1.09f, 0.14f, d + 0.06f}, 0x268bc4);
        // The floor is the footway in front of each row of seats.
        ground(still, x - 0.545f * side.a, x - 0.2f * side.a, b - 0.03f, b + d + 0.03f, t.floor_y, 0x185381);
        for (const Seat& seat : stand_seats(count, side.a, b, tier)) {
            spectator(seat.seed % 4 == 1 ? crowd : still, seat.position, seat.seed, side);
        }
    }
    // The back wall reaches down to the sand so the stand never floats.
    still.block({11.78f * side.a, 0.86f, mid}, {0.24f, 2.36f, d + 0.06f}, 0x1376b0);
    still.block({11.78f * side.a, 2.09f, mid}, {0.27f, 0.1f, d + 0.06f}, 0xffc630);
}

constexpr std::array<Hex, 5> PENNANTS = {0xffc630, 0xff5051, 0xfffff6, 0x25e6ce, 0xff8839};

// A parabola that hangs from 4.4 at both poles to 3.6875 in the middle.
float line_y(float u) { return 4.4f - 2.85f * u * (1.0f - u); }

void pennant_line(Geometry& g, Side side) {
    float x = 11.7f * side.a;
    // Maps u = 0..1 onto z -11.65 to -1.6, exactly the two pole positions below.
    auto point = [&](float u, float below) { return V{x, line_y(u) - below, -11.65f + 10.05f * u}; };
    for (float z : {-11.65f, -1.6f}) {
        g.tube({x, 0, z}, {x, 4.59f, z}, WHITE_PAINT, 4, 0.062f, 0.048f);
        g.globe({x, 4.59f + 0.08f, z}, {0.12f, 0.12f, 0.12f}, 0xffc630, 4, 2);
    }
    for (int m = 0; m <= 10; ++m) {
        float u0 = static_cast<float>(m) / 11.0f, u1 = static_cast<float>(m + 1) / 11.0f;
        g.quad(point(u0, 0.05f), point(u1, 0.05f), point(u1, 0), point(u0, 0), WHITE_PAINT);
        float fm = static_cast<float>(m);
        // Each pennant leaves a small gap at both ends of its segment, and its tip hangs 0.68
        // below the line.
        side.triangle(g, point((fm + 0.08f) / 11.0f, 0.02f), point((fm + 0.59f) / 11.0f, 0.68f),
                      point((fm + 0.92f) / 11.0f, 0.02f), PENNANTS[m % 5]);
    }
}

// One colour per blade, so the length must match the 34 used in the planter loop.
constexpr std::array<Hex, 34> LEAVES = {
    0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775, 0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775,
    0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775, 0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775,
    0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775, 0x0a9662, 0x44bf46, 0x159e51, 0x93d62d, 0x16b775,
    0x0a9662, 0x44bf46, 0x0a9662, 0x44bf46};

void planter(Geometry& g, Side side, float cz) {
    float cx = 8.92f * side.a;
    g.block({cx, 0.54f, cz}, {1.13f, 1.08f, 2.72f}, 0xf7f4df);
    g.block({cx, 1.08f, cz}, {1.28f, 0.13f, 2.87f}, WHITE_PAINT);
    // The rim is a solid block with its top at 1.145, so the soil has to lie just above that to be
    // visible.
    constexpr float SOIL = 1.146f;
    ground(g, cx - 0.52f, cx + 0.52f, cz - 1.32f, cz + 1.32f, SOIL, 0x076058);
    for (int i = 0; i < 34; ++i) {
        // Golden-angle turns spread the blades evenly around the bed.
        float turn = 2.39996f * static_cast<float>(i);
        V dir{std::cos(turn), 0, std::sin(turn)}, across{-dir.z, 0, dir.x};
        float reach = 0.32f + 0.03f * static_cast<float>((i * 7) % 5);
        float rise = 0.42f + 0.08f * static_cast<float>(i % 3);
        // Blades cycle through three rows 0.26 apart while z advances in 34 equal steps over 2.3,
        // so the rows fill evenly.
        V base = side.at(8.92f + 0.26f * static_cast<float>(i % 3 - 1), SOIL, 0) +
                 V{0, 0, cz - 1.15f + 2.3f * (static_cast<float>(i) + 0.5f) / 34.0f};
        V tip = base + dir * reach + V{0, rise, 0};
        V mid = base + dir * (0.45f * reach) + V{0, 0.55f * rise, 0};
        V left = mid + across * 0.09f, right = mid - across * 0.09f;
        upward_panel(g, base, left, tip, right, LEAVES[i]);
    }
    for (int j = 0; j < 5; ++j) {
        float dx = j % 2 == 0 ? -0.12f : 0.12f;
        g.globe(side.at(8.92f + dx, 1.58f + 0.06f * static_cast<float>(j % 2), 0) + V{0, 0, cz - 1.0f + 0.5f * static_cast<float>(j)},
                {0.12f, 0.12f, 0.12f}, j % 2 == 0 ? 0xff5051 : 0xffc630, 4, 2);
    }
}

} // namespace

std::vector<Seat> stand_seats(int count, float a, float b, int tier) {
    const Tier& t = TIERS[tier];
    // Since 611 = 13 * 47 and 793 = 13 * 61, m is 13 * l, and the seed becomes (13q + 1237) * q
    // mod 9887 with q = l + k + seed_offset. For nine seats on the x < 0 side, tier 0, k = 0: q =
    // 423, the product is 2849328 and n is 1872.
    int l = a > 0 ? 47 * count + 61 : 47 * count;
    int m = a > 0 ? 611 * count + 793 : 611 * count;
    std::vector<Seat> seats;
    for (int k = 0; k < count; ++k) {
        int n = ((m + 13 * k + t.seed_base) * (l + k + t.seed_offset)) % 9887;
        // The seed shifts a spectator between 0.39 and 0.62 of the seat's width, so nobody leaves
        // their own slot.
        float z = b + 1.1f * (static_cast<float>(k) + 0.39f + 0.046f * static_cast<float>(n % 6));
        seats.push_back({{t.x * a, t.spectator_y, z}, n});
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
        // This planter fills the gap between the stands, from z -1.7 to 1.85; the second one ends
        // just short of the big stand's start at -11.6.
        planter(g, side, 0);
        planter(g, side, -13.15f);
    }
}
