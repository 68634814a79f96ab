// Upper arm and forearm with the hand. Bare skin is smooth-shaded; the
// sleeves of characters 2 and 3 and the wristband are faceted cloth.

#include "render/cast/body/arms.hpp"

#include "render/cast/body/outfit.hpp"
#include "render/cast/body/sweeps.hpp"

namespace {

constexpr int UPPER_SEGMENTS = 10;
constexpr int FOREARM_SEGMENTS = 8;

// Rings along x are listed as (x, half height, half depth).
constexpr Ring along(float x, float ry, float rz, Hex colour = 0) { return {x, ry, rz, 0, colour}; }

// A lit cone from the point at x to the ring, closing an end of a limb.
void cap(Geometry& g, int segments, float x, const Ring& ring, Hex colour) {
    const Ring rings[] = {along(x, 0, 0, colour), ring};
    revolve(g, segments, Axis::AlongX, rings);
}

void close_end(Geometry& g, int segments, Ring ring, float x) {
    const Ring rings[] = {ring, along(x, 0, 0)};
    revolve(g, segments, Axis::AlongX, rings);
}

} // namespace

Geometry upper_arm_geometry(unsigned id) {
    const Outfit& o = outfit(id);
    Geometry g;
    if (o.skirt) {
        const Ring skin[] = {
            along(-0.049f, 0.0665f, 0.0665f), along(0.002f, 0.0872f, 0.0872f), along(0.061f, 0.0863f, 0.083f),
            along(0.111f, 0.083f, 0.0797f),   along(0.158f, 0.078f, 0.078f),   along(0.160f, 0.074f, 0.074f),
            along(0.222f, 0.068f, 0.067f),    along(0.277f, 0.065f, 0.065f),   along(0.316f, 0.051f, 0.051f),
        };
        cap(g, UPPER_SEGMENTS, -0.079f, skin[0], o.skin);
        skin_rings(g, UPPER_SEGMENTS, Axis::AlongX, skin, o.skin);
    } else {
        // The sleeve stands a little off the arm and ends in a two-band cuff
        // that steps in onto the skin.
        const Ring sleeve[] = {
            along(-0.049f, 0.0878f, 0.0878f, o.main), along(0.002f, 0.1085f, 0.1085f, o.main),
            along(0.061f, 0.1076f, 0.1043f, o.main),  along(0.111f, 0.1043f, 0.101f, o.accent),
            along(0.158f, 0.0993f, 0.0993f, o.accent), along(0.160f, 0.074f, 0.074f),
        };
        cap(g, UPPER_SEGMENTS, -0.079f, sleeve[0], o.main);
        revolve(g, UPPER_SEGMENTS, Axis::AlongX, sleeve);
        const Ring skin[] = {
            along(0.160f, 0.074f, 0.074f),
            along(0.222f, 0.068f, 0.067f),
            along(0.277f, 0.065f, 0.065f),
            along(0.316f, 0.051f, 0.051f),
        };
        skin_rings(g, UPPER_SEGMENTS, Axis::AlongX, skin, o.skin);
    }
    close_end(g, UPPER_SEGMENTS, along(0.316f, 0.051f, 0.051f, o.skin), 0.341f);
    return g;
}

Geometry forearm_geometry(unsigned id) {
    const Outfit& o = outfit(id);
    Geometry g;
    const Ring arm[] = {
        along(-0.035f, 0.053f, 0.053f),
        along(0.01f, 0.071f, 0.071f),
        along(0.061f, 0.075f, 0.073f),
        along(0.15f, 0.058f, 0.058f),
    };
    cap(g, FOREARM_SEGMENTS, -0.06f, arm[0], o.skin);
    skin_rings(g, FOREARM_SEGMENTS, Axis::AlongX, arm, o.skin);

    const Ring band[] = {
        along(0.150f, 0.060f, 0.060f, WHITE_KIT), along(0.156f, 0.074f, 0.074f, WHITE_KIT),
        along(0.178f, 0.074f, 0.074f, o.main),    along(0.214f, 0.074f, 0.074f, o.dark),
        along(0.222f, 0.060f, 0.060f),
    };
    revolve(g, FOREARM_SEGMENTS, Axis::AlongX, band);
    const Ring wrist[] = {along(0.222f, 0.06f, 0.06f), along(0.284f, 0.052f, 0.052f)};
    skin_rings(g, FOREARM_SEGMENTS, Axis::AlongX, wrist, o.skin);

    g.globe({0.277f, 0, -0.006f}, {0.091f, 0.084f, 0.074f}, o.hand, 8, 4);     // palm
    g.globe({0.318f, -0.038f, 0.027f}, {0.054f, 0.027f, 0.045f}, o.hand, 6, 3); // fingers
    g.globe({0.318f, 0, 0.027f}, {0.054f, 0.029f, 0.045f}, o.hand, 6, 3);
    g.globe({0.318f, 0.038f, 0.027f}, {0.054f, 0.026f, 0.045f}, o.hand, 6, 3);
    g.globe({0.268f, 0.035f, 0.049f}, {0.062f, 0.042f, 0.045f}, o.hand, 6, 3); // thumb
    return g;
}
