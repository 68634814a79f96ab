// The seven pre-bent leg poses: sock, bare leg and shorts are modelled
// straight and bent at the ankle and knee; the shoe is added unbent.

#include "render/cast/body/legs.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "render/cast/body/outfit.hpp"
#include "render/cast/body/sweeps.hpp"
#include "core/fatal.hpp"
#include "core/units.hpp"

namespace {

constexpr V ANKLE{0, 0.151f, 0};
constexpr V KNEE{0, 0.464f, 0.078f};
constexpr V HIP{0, 0.85f, 0};
constexpr int LEG_SEGMENTS = 8;
constexpr int SHOE_SEGMENTS = 12;

// Turns v in the y-z plane; a positive angle turns +y toward +z.
V turn_yz(V v, float degrees) {
    const float c = std::cos(degrees * DEGREES_TO_RADIANS), s = std::sin(degrees * DEGREES_TO_RADIANS);
    return {v.x, v.y * c - v.z * s, v.z * c + v.y * s};
}

float smoothstep(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

int checked(int pose) {
    if (pose < 0 || pose >= LEG_POSES) fatal("leg pose out of range");
    return pose;
}

// A ring of the bent parts, listed as (y, x half width, z centre, z half depth).
constexpr Ring leg_ring(float y, float rx, float zc, float rz, Hex colour = 0) { return {y, rx, rz, zc, colour}; }

// The shoe's rings are given as (y, half width, half length, z centre).
constexpr Ring shoe_ring(float y, float r1, float r2, float c, Hex colour) { return {y, r1, r2, c, colour}; }

// The angle on a ring at which its surface reaches depth z (on side s).
float angle_at_depth(std::span<const Ring> span, float y, float z, float s) {
    const V front = on_rings(span, y, 0, 0);
    const V back = on_rings(span, y, HALF_TURN, 0);
    const float centre = (front.z + back.z) / 2, half = (front.z - back.z) / 2;
    return s * std::acos(std::clamp((z - centre) / half, -1.0f, 1.0f));
}

void add_shoe(Geometry& g, const Outfit& o) {
    const Ring rings[] = {
        shoe_ring(0, 0, 0, 0.064f, o.dark),
        shoe_ring(0, 0.119f, 0.194f, 0.064f, o.dark),
        shoe_ring(0.023f, 0.134f, 0.208f, 0.065f, WHITE_KIT),
        shoe_ring(0.065f, 0.137f, 0.21f, 0.066f, o.main),
        shoe_ring(0.103f, 0.135f, 0.208f, 0.066f, o.main),
        shoe_ring(0.139f, 0.13f, 0.19f, 0.058f, o.main),
        shoe_ring(0.183f, 0.112f, 0.128f, 0.011f, o.dark),
        shoe_ring(0.194f, 0.096f, 0.101f, -0.003f, o.dark),
        shoe_ring(0.18f, 0.073f, 0.074f, 0, o.dark),
    };
    revolve(g, SHOE_SEGMENTS, Axis::Vertical, rings);
    const std::span<const Ring> upper(rings + 2, 5); // heights 0.023 ... 0.183, rising

    for (float s : {1.0f, -1.0f}) {
        // A stripe that sweeps up from the heel toward the laces.
        const auto side = [&](float y, float z) { return on_rings(upper, y, angle_at_depth(upper, y, z, s), 0.003f); };
        g.quad(side(0.035f, -0.11f), side(0.06f, -0.11f), side(0.09f, 0.0f), side(0.065f, 0.0f), WHITE_KIT);
        g.quad(side(0.065f, 0.0f), side(0.09f, 0.0f), side(0.125f, 0.1f), side(0.1f, 0.1f), WHITE_KIT);
        // A tab either side of the heel.
        g.facing_triangle(on_rings(upper, 0.07f, HALF_TURN - s * 0.55f, 0.003f),
                          on_rings(upper, 0.17f, HALF_TURN - s * 0.2f, 0.003f),
                          on_rings(upper, 0.07f, HALF_TURN - s * 0.2f, 0.003f), o.accent,
                          {s * 0.4f, 0, -1});
    }
    g.block({0, 0.126f, -0.129f}, {0.06f, 0.111f, 0.031f}, o.accent);

    // Three rows of four lace panels across the tongue.
    for (int row = 0; row < 3; ++row) {
        const float y0 = 0.146f + 0.013f * static_cast<float>(row), y1 = y0 + 0.006f;
        for (int i = 0; i < 4; ++i) {
            const float x0 = -0.068f + 0.034f * static_cast<float>(i), x1 = x0 + 0.034f;
            const auto front = [&](float y, float x) {
                const float half_width = on_rings(upper, y, HALF_TURN / 2, 0).x;
                return on_rings(upper, y, std::asin(x / half_width), 0.004f);
            };
            g.facing_panel(front(y0, x0), front(y0, x1), front(y1, x1), front(y1, x0), WHITE_KIT, {0, 1, 1});
        }
    }
}

// Characters 2 and 3: a stripe down the side of the shorts with a white triangle on it.
void add_shorts_stripes(Geometry& g, const Outfit& o, std::span<const Ring> shorts, const Warp& bend) {
    for (float s : {1.0f, -1.0f}) {
        const float t = s * HALF_TURN / 2;
        const auto at = [&](float y, float dt, float lift) { return bend(on_rings(shorts, y, t + s * dt, lift)); };
        g.facing_panel(at(0.632f, -0.3f, 0.004f), at(0.632f, 0.3f, 0.004f), at(0.84f, 0.3f, 0.004f),
                       at(0.84f, -0.3f, 0.004f), o.main, {s, 0, 0});
        g.facing_triangle(at(0.638f, -0.2f, 0.007f), at(0.638f, 0.2f, 0.007f), at(0.79f, 0.0f, 0.007f), WHITE_KIT,
                          {s, 0, 0});
    }
}

} // namespace

V bend_leg(int pose, V p) {
    const float bend = static_cast<float>(checked(pose) - 3) / 3.0f; // -1 to 1, 0 straight
    const float shin = bend >= 0 ? bend * 10.0f : bend * -36.0f;
    const float thigh = bend >= 0 ? bend * -61.0f : bend * -13.0f;
    const V follow_shin = ANKLE + turn_yz(p - ANKLE, shin);
    const V knee = ANKLE + turn_yz(KNEE - ANKLE, shin);
    const V follow_thigh = knee + turn_yz(p - KNEE, thigh);
    const float thigh_share = smoothstep((p.y - 0.37f) / 0.18f);
    return follow_shin + (follow_thigh - follow_shin) * thigh_share;
}

V leg_hip(int pose) { return bend_leg(pose, HIP); }

Geometry leg_geometry(unsigned id, int pose) {
    checked(pose);
    const Outfit& o = outfit(id);
    const Warp bend = [pose](V p) { return bend_leg(pose, p); };
    const float hem = o.skirt ? 0.676f : 0.612f;
    Geometry g;

    const Ring sock[] = {
        leg_ring(0.143f, 0.077f, 0, 0.08f, WHITE_KIT), leg_ring(0.225f, 0.077f, 0.003f, 0.079f, WHITE_KIT),
        leg_ring(0.273f, 0.087f, 0.013f, 0.085f, o.main), leg_ring(0.302f, 0.093f, 0.018f, 0.09f, WHITE_KIT),
        leg_ring(0.322f, 0.096f, 0.024f, 0.091f),
    };
    revolve(g, LEG_SEGMENTS, Axis::Vertical, sock, bend);

    const Ring skin[] = {
        leg_ring(0.322f, 0.096f, 0.024f, 0.091f), leg_ring(0.361f, 0.091f, 0.033f, 0.093f),
        leg_ring(0.415f, 0.083f, 0.061f, 0.088f), leg_ring(0.464f, 0.089f, 0.078f, 0.094f),
        leg_ring(0.502f, 0.091f, 0.075f, 0.097f), leg_ring(0.565f, 0.098f, 0.056f, 0.102f),
        leg_ring(hem, 0.113f, 0.036f, 0.113f),
    };
    skin_rings(g, LEG_SEGMENTS, Axis::Vertical, skin, o.skin, bend);

    const Ring shorts[] = {
        leg_ring(hem, 0.113f, 0.036f, 0.113f, o.dark), leg_ring(hem, 0.121f, 0.036f, 0.121f, o.accent),
        leg_ring(hem + 0.024f, 0.121f, 0.029f, 0.121f, o.dark), leg_ring(0.849f, 0.13f, 0, 0.135f, o.dark),
        leg_ring(0.905f, 0, 0, 0),
    };
    revolve(g, LEG_SEGMENTS, Axis::Vertical, shorts, bend);
    if (!o.skirt) add_shorts_stripes(g, o, std::span<const Ring>(shorts + 2, 2), bend);

    add_shoe(g, o);
    return g;
}
