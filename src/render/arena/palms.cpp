// Palm trees around the stadium and on the island, and the beach furniture:
// sand discs and striped parasols with their shadows.

#include <array>
#include <cmath>

#include "render/arena/parts.hpp"
#include "core/units.hpp"

namespace {

// Expands two placement tables into trees and parasols, all baked in world coordinates. A palm is
// built upward from its trunk curve, whose end point anchors the fronds and the pair of globes
// below them; its table index turns the crown so that neighbours differ. Parasols repeat one fixed
// shape with a changing colour. Flat discs and shadows sit slightly above the surface beneath
// them, so their heights must follow any change to it.
struct Palm {
    // Here crown is the world height of the trunk's top, not a length, and radius is the trunk's
    // thickness at the base.
    float x, z, crown, radius, base_y;
    bool shadow;
};

constexpr std::array<Palm, 9> PALMS = {{
    {-8.85f, -14.64f, 3.75f, 0.22f, -0.32f, false},
    {8.85f, -14.64f, 4.09f, 0.24f, -0.32f, false},
    {-15.4f, -4.6f, 5.58f, 0.32f, -0.32f, false},
    {15.4f, -4.6f, 5.58f, 0.32f, -0.32f, false},
    {-11.49f, 9.11f, 4.78f, 0.28f, -0.32f, true},
    {11.49f, 9.11f, 4.78f, 0.28f, -0.32f, true},
    {-9.88f, -0.1f, 3.45f, 0.21f, -0.32f, true},
    {9.88f, -0.1f, 3.45f, 0.21f, -0.32f, true},
    {-4.96f, -39.54f, 2.02f, 0.12f, -0.18f, false},
}};

constexpr std::array<Hex, 5> FRONDS = {0x089651, 0x21b64f, 0x54c833, 0x09a75e, 0x8ed732};

void palm(Geometry& g, const Palm& p, int index) {
    // Each trunk leans gently away from the court, curving more toward the top.
    float away = std::hypot(p.x, p.z + 13.0f);
    // The lean is 8% of the crown height, pointing away from (0, -13). A palm standing exactly
    // there would divide by zero.
    V lean = V{p.x / away, 0, (p.z + 13.0f) / away} * (0.08f * p.crown);
    // Squaring t bends the trunk: halfway up it has moved by just a quarter of the lean.
    auto trunk = [&](float t) { return V{p.x, p.base_y + t * (p.crown - p.base_y), p.z} + lean * (t * t); };
    constexpr Hex BARK[3] = {0xad5e39, 0xe48847, 0xf7aa51};
    // Adjoining segments share a radius, so the trunk has no steps; it narrows to 0.52 of the base
    // and flares to 0.64 under the crown.
    const float radii[4] = {p.radius, 0.75f * p.radius, 0.52f * p.radius, 0.64f * p.radius};
    for (int i = 0; i < 3; ++i) {
        float t0 = static_cast<float>(i) / 3.0f, t1 = static_cast<float>(i + 1) / 3.0f;
        g.tube(trunk(t0), trunk(t1), BARK[i], 5, radii[i], radii[i + 1]);
    }

    V top = trunk(1.0f);
    float length = 0.3f * p.crown + 0.4f, phase = 0.3f * static_cast<float>(index);
    for (int f = 0; f < 10; ++f) {
        float turn = FULL_TURN * static_cast<float>(f) / 10.0f + phase;
        V dir{std::cos(turn), 0, std::sin(turn)}, across{-dir.z, 0, dir.x};
        // Even fronds arch higher and droop less than odd ones, which gives the crown two layers.
        float rise = (f % 2 == 0 ? 0.3f : 0.12f) * length, drop = (f % 2 == 0 ? -0.32f : -0.6f) * length;
        V base = top + V{0, 0.05f, 0};
        V mid = top + dir * (0.55f * length) + V{0, rise, 0};
        V tip = top + dir * length + V{0, drop, 0};
        for (int half = 0; half < 2; ++half) {
            float side = half == 0 ? -1.0f : 1.0f;
            // The two halves of a frond take neighbouring greens, so the midrib shows as a crease.
            Hex green = FRONDS[(f + half) % 5];
            V mid_edge = mid + across * (side * 0.26f * length) + V{0, -0.1f * length, 0};
            V base_edge = base + across * (side * 0.07f * length) + V{0, -0.02f, 0};
            upward_panel(g, base, mid, mid_edge, base_edge, green);
            upward_triangle(g, mid, tip, mid_edge, green);
        }
    }
    // Sets the globes 0.2 to either side of the trunk, at right angles to the lean, which must not
    // be zero.
    V across_lean = V{-lean.z, 0, lean.x} * (0.2f / std::hypot(lean.x, lean.z));
    for (float e : {-1.0f, 1.0f}) {
        g.globe(top + across_lean * e + V{0, -0.22f, 0}, {0.21f, 0.21f, 0.21f}, 0x9d532b, 5, 2);
    }

    if (p.shadow) {
        // The crown's star of frond shadows lies on the apron inside the side barrier.
        V centre{p.x < 0 ? -7.6f : 7.6f, 0.009f, p.z - 1.0f};
        for (int r = 0; r < 9; ++r) {
            float turn = FULL_TURN * (static_cast<float>(r) + 0.25f) / 9.0f;
            V dir{0.75f * std::cos(turn), 0, std::sin(turn)}, across{-dir.z * 0.12f, 0, dir.x * 0.12f};
            // A kite from the centre to the tip, widest at 35% of its length.
            g.quad(centre, centre + dir * 0.35f + across, centre + dir, centre + dir * 0.35f - across, 0x099fa9);
        }
    }
}

struct Parasol {
    float x, z;
    Hex colour;
};

constexpr std::array<Parasol, 8> PARASOLS = {{
    {-16.21f, -16.37f, 0xff5051},
    {-19.52f, -18.07f, 0xffc630},
    {-14.1f, 0.54f, 0x338bfa},
    {-3.25f, -17.27f, 0xff5051},
    {16.21f, -16.37f, 0xff5051},
    {19.52f, -18.07f, 0xffc630},
    {14.1f, 0.54f, 0x338bfa},
    {3.25f, -17.27f, 0xffc630},
}};

void parasol(Geometry& g, const Parasol& p) {
    g.tube({p.x, -0.32f, p.z}, {p.x, 2.02f, p.z}, 0xfffff6, 4, 0.06f, 0.04f);
    V apex{p.x, 2.0f, p.z};
    auto rim = [&](int k) {
        float turn = FULL_TURN * static_cast<float>(k) / 10.0f;
        return V{p.x + 1.42f * std::cos(turn), 1.47f, p.z + 1.42f * std::sin(turn)};
    };
    for (int k = 0; k < 10; ++k) {
        Hex c = k % 2 == 0 ? p.colour : 0xfffff6;
        V r0 = rim(k), r1 = rim(k + 1);
        // Taking r1 before r0 makes the canopy face up and outward; the hanging flap below needs
        // the opposite order to face outward.
        g.triangle(apex, r1, r0, c);
        V hang = (r0 + r1) * 0.5f;
        g.triangle(r0, r1, {hang.x, 1.28f, hang.z}, c);
    }
    // The sun stands toward -x and +z, so every shadow falls the same way on both sides.
    oval(g, {p.x + 0.51f, -0.287f, p.z - 0.66f}, 1.42f, 1.23f, 0xe7ae6a);
}

} // namespace

void add_palms(Geometry& g) {
    for (std::size_t i = 0; i < PALMS.size(); ++i) palm(g, PALMS[i], static_cast<int>(i));
}

void add_beach(Geometry& g) {
    // These discs share x and z with the two tallest palms in the table, so they have to move
    // together.
    for (float x : {-15.4f, 15.4f}) oval(g, {x, -0.28f, -4.6f}, 0.69f, 0.6f, 0xe5aa64);
    for (const Parasol& p : PARASOLS) parasol(g, p);
}
