// The torso: a faceted body of revolution from the hips to the top of the
// neck, the pleated skirt of the two skirted characters, and each outfit's
// trim, laid a few millimetres over the body.

#include "render/cast/body/torso.hpp"

#include <array>
#include <cmath>

#include "render/cast/body/outfit.hpp"
#include "render/cast/body/sweeps.hpp"
#include "core/units.hpp"

namespace {

constexpr int TORSO_SEGMENTS = 14;
constexpr int SKIRT_SEGMENTS = 28;
constexpr float PLEAT = 0.921f; // odd pleat boundaries sit this much further in

using TorsoRings = std::array<Ring, 12>;

TorsoRings torso_rings(const Outfit& o) {
    const float waist = o.waist, chest = o.chest;
    return {{
        {-0.106f, 0, 0, 0, o.dark},
        {-0.078f, 0.216f, 0.157f, 0, o.dark},
        {0.056f, 0.236f, 0.184f, 0, o.dark},
        {0.095f, waist + 0.026f, 0.165f, 0, o.belt},
        {0.123f, waist + 0.021f, 0.157f, 0, o.main},
        {0.183f, waist, 0.145f, 0, o.main},
        {0.342f, 0.91f * chest, 0.187f, 0.018f, o.main},
        {0.412f, chest, 0.174f, 0.009f, o.chest_band},
        {0.469f, 0.94f * chest, 0.151f, 0, o.chest_band},
        {0.513f, 0.124f, 0.117f, 0, WHITE_KIT},
        {0.523f, 0.096f, 0.094f, 0, o.skin},
        {0.646f, 0.093f, 0.091f, 0, o.skin},
    }};
}

// Lays trim on the torso: points on its surface by height and angle (0 faces
// +z, +pi/2 faces +x), lifted off it.
class Surface {
public:
    explicit Surface(const TorsoRings& rings) : rings_(rings) {}

    V at(float y, float theta, float lift) const { return on_rings(rings_, y, theta, lift); }

    // The point of the back whose x is given (|x| well inside the half width).
    V behind(float y, float x, float lift) const {
        const V side = at(y, HALF_TURN / 2, 0);
        return at(y, HALF_TURN - std::asin(x / side.x), lift);
    }

private:
    const TorsoRings& rings_;
};

V facing(float theta) { return {std::sin(theta), 0, std::cos(theta)}; }

constexpr V FRONT{0, 0, 1};

void add_skirt(Geometry& g, unsigned id, const Outfit& o) {
    struct Band {
        float y_a, r_a, y_b, r_b;
        Hex colour;
    };
    const Band bands[] = {
        {-0.205f, 0.375f, -0.184f, 0.368f, o.skirt_colour},
        {-0.184f, 0.368f, -0.160f, 0.356f, id == 0 ? o.main : WHITE_KIT},
        {-0.160f, 0.356f, 0.086f, 0.229f, o.skirt_colour},
    };
    const auto point = [](float y, float r, int j) {
        const float theta = static_cast<float>(j) * FULL_TURN / SKIRT_SEGMENTS;
        const float pleat = j % 2 == 1 ? PLEAT : 1.0f;
        const float side = std::sin(theta); // the hem dips a little at the sides
        return V{pleat * r * side, y + 0.017f * side * side, 0.855f * pleat * r * std::cos(theta)};
    };
    for (const Band& b : bands) {
        for (int j = 1; j <= SKIRT_SEGMENTS; ++j) {
            g.panel(point(b.y_a, b.r_a, j - 1), point(b.y_a, b.r_a, j), point(b.y_b, b.r_b, j),
                    point(b.y_b, b.r_b, j - 1), b.colour);
        }
    }
}

// The V collar with the skin of the neckline inside it, and the straps down
// the front, on both sides.
void add_collar_and_straps(Geometry& g, const Surface& body, const Outfit& o) {
    for (float s : {1.0f, -1.0f}) {
        const V neck = body.at(0.516f, s * 0.62f, 0.006f);
        const V point = body.at(0.43f, 0, 0.008f);
        g.quad(body.at(0.506f, s * 0.98f, 0.006f), body.at(0.398f, 0, 0.008f), point, neck, WHITE_KIT);
        g.facing_triangle(neck, point, body.at(0.516f, 0, 0.005f), o.skin, FRONT);

        const float heights[] = {0.113f, 0.123f, 0.183f, 0.342f, 0.39f};
        for (int i = 0; i < 4; ++i) {
            const float y0 = heights[i], y1 = heights[i + 1];
            const auto strip = [&](float t0, float t1, Hex colour) {
                g.facing_panel(body.at(y0, s * t0, 0.004f), body.at(y0, s * t1, 0.004f), body.at(y1, s * t1, 0.004f),
                               body.at(y1, s * t0, 0.004f), colour, facing(s * (t0 + t1) / 2));
            };
            strip(0.40f, 0.54f, o.dark);
            strip(0.54f, 0.61f, WHITE_KIT);
        }
    }
}

// RIN: a star-tipped emblem on the chest and a bow on the back.
void add_emblem_and_bow(Geometry& g, const Surface& body, const Outfit& o) {
    const float y = 0.372f, t = 0.36f;
    g.quad(body.at(y + 0.03f, t, 0.005f), body.at(y, t - 0.1f, 0.005f), body.at(y - 0.03f, t, 0.005f),
           body.at(y, t + 0.1f, 0.005f), o.accent);
    g.facing_triangle(body.at(y - 0.022f, t - 0.05f, 0.006f), body.at(y - 0.022f, t + 0.05f, 0.006f),
                      body.at(y - 0.07f, t + 0.02f, 0.006f), o.accent, facing(t));

    g.quad({-0.05f, 0.19f, -0.179f}, {-0.155f, 0.24f, -0.16f}, {-0.16f, 0.12f, -0.16f}, {-0.05f, 0.156f, -0.179f},
           WHITE_KIT);
    g.quad({0.05f, 0.19f, -0.179f}, {0.05f, 0.156f, -0.179f}, {0.16f, 0.12f, -0.16f}, {0.155f, 0.24f, -0.16f},
           WHITE_KIT);
    g.quad({-0.03f, 0.16f, -0.181f}, {0.03f, 0.16f, -0.181f}, {0.065f, 0.085f, -0.2f}, {0.005f, 0.085f, -0.2f},
           WHITE_KIT);
    g.block({0, 0.173f, -0.178f}, {0.124f, 0.035f, 0.012f}, WHITE_KIT);
}

// MIO: a scalloped lace frill under the collar and a lace bow at its front.
void add_lace(Geometry& g, const Surface& body) {
    constexpr int FRILL = 17;
    for (int i = 0; i < FRILL; ++i) {
        const float t0 = -1.3f + 2.6f * static_cast<float>(i) / FRILL;
        const float t1 = -1.3f + 2.6f * static_cast<float>(i + 1) / FRILL;
        const float hem = i % 2 == 0 ? 0.428f : 0.44f;
        g.facing_panel(body.at(0.474f, t0, 0.004f), body.at(0.474f, t1, 0.004f), body.at(hem, t1, 0.012f),
                       body.at(hem, t0, 0.012f), WHITE_KIT, facing((t0 + t1) / 2));
    }
    const V knot = body.at(0.492f, 0, 0.016f);
    const auto at = [&](float dx, float dy, float dz) { return knot + V{dx, dy, dz}; };
    g.quad(at(-0.012f, 0.012f, 0), at(0.012f, 0.012f, 0), at(0.012f, -0.012f, 0), at(-0.012f, -0.012f, 0), WHITE_KIT);
    g.quad(at(-0.01f, 0.008f, 0), at(-0.058f, 0.03f, -0.01f), at(-0.06f, -0.025f, -0.01f), at(-0.01f, -0.008f, 0),
           WHITE_KIT);
    g.quad(at(0.01f, 0.008f, 0), at(0.01f, -0.008f, 0), at(0.06f, -0.025f, -0.01f), at(0.058f, 0.03f, -0.01f),
           WHITE_KIT);
    g.quad(at(-0.006f, -0.01f, 0), at(-0.018f, -0.075f, 0.004f), at(-0.034f, -0.068f, 0.004f),
           at(-0.012f, -0.008f, 0), WHITE_KIT);
    g.quad(at(0.006f, -0.01f, 0), at(0.012f, -0.008f, 0), at(0.034f, -0.068f, 0.004f), at(0.018f, -0.075f, 0.004f),
           WHITE_KIT);
}

// KAI: an accent chest stripe with white piping, and a white bolt on the back.
void add_stripe_and_bolt(Geometry& g, const Surface& body, const Outfit& o) {
    constexpr int STEPS = 8;
    for (int i = 0; i < STEPS; ++i) {
        const float t0 = -HALF_TURN / 2 + HALF_TURN * static_cast<float>(i) / STEPS;
        const float t1 = -HALF_TURN / 2 + HALF_TURN * static_cast<float>(i + 1) / STEPS;
        const auto band = [&](float y0, float y1, Hex colour) {
            g.facing_panel(body.at(y0, t0, 0.004f), body.at(y0, t1, 0.004f), body.at(y1, t1, 0.004f),
                           body.at(y1, t0, 0.004f), colour, facing((t0 + t1) / 2));
        };
        band(0.342f, 0.384f, o.accent);
        band(0.384f, 0.404f, WHITE_KIT);
    }
    // Five strokes of a zigzag bolt, top to bottom, as (x, y) corners seen from
    // behind (x to the viewer's right, which is the torso's -x).
    constexpr float BOLT[5][4][2] = {
        {{-0.02f, 0.43f}, {0.05f, 0.43f}, {0.02f, 0.38f}, {-0.04f, 0.38f}},
        {{-0.04f, 0.38f}, {0.02f, 0.38f}, {0.0f, 0.34f}, {-0.065f, 0.34f}},
        {{-0.065f, 0.34f}, {0.045f, 0.34f}, {0.045f, 0.315f}, {-0.065f, 0.315f}},
        {{0.005f, 0.315f}, {0.045f, 0.315f}, {0.02f, 0.27f}, {-0.02f, 0.27f}},
        {{-0.02f, 0.27f}, {0.02f, 0.27f}, {-0.015f, 0.21f}, {-0.03f, 0.21f}},
    };
    for (const auto& q : BOLT) {
        g.quad(body.behind(q[0][1], -q[0][0], 0.006f), body.behind(q[1][1], -q[1][0], 0.006f),
               body.behind(q[2][1], -q[2][0], 0.006f), body.behind(q[3][1], -q[3][0], 0.006f), WHITE_KIT);
    }
}

// SORA: dark side panels and a dark chevron on the chest.
void add_side_panels(Geometry& g, const Surface& body, const Outfit& o) {
    const float heights[] = {0.183f, 0.262f, 0.342f, 0.38f, 0.412f};
    for (float s : {1.0f, -1.0f}) {
        for (int i = 0; i < 4; ++i) {
            for (float t0 : {1.32f, 1.57f}) {
                const float t1 = t0 + 0.25f;
                g.facing_panel(body.at(heights[i], s * t0, 0.004f), body.at(heights[i], s * t1, 0.004f),
                               body.at(heights[i + 1], s * t1, 0.004f), body.at(heights[i + 1], s * t0, 0.004f), o.dark,
                               facing(s * (t0 + t1) / 2));
            }
        }
    }
    for (float s : {1.0f, -1.0f}) {
        const float t = 0.34f;
        g.quad(body.at(0.40f, t, 0.005f), body.at(0.37f, t + s * 0.1f, 0.005f), body.at(0.352f, t + s * 0.1f, 0.005f),
               body.at(0.382f, t, 0.005f), o.dark);
        g.quad(body.at(0.30f, s * 0.08f, 0.005f), body.at(0.30f, s * 0.12f, 0.005f),
               body.at(0.16f, s * 0.12f, 0.005f), body.at(0.16f, s * 0.08f, 0.005f), o.dark);
    }
}

} // namespace

Geometry torso_geometry(unsigned id) {
    const Outfit& o = outfit(id);
    const TorsoRings rings = torso_rings(o);
    Geometry g;
    revolve(g, TORSO_SEGMENTS, Axis::Vertical, rings);
    if (o.skirt) add_skirt(g, id, o);
    const Surface body(rings);
    add_collar_and_straps(g, body, o);
    switch (id) {
    case 0: add_emblem_and_bow(g, body, o); break;
    case 1: add_lace(g, body); break;
    case 2: add_stripe_and_bolt(g, body, o); break;
    default: add_side_panels(g, body, o); break;
    }
    return g;
}
