// The racket: a wrapped handle, a two-armed throat, an oval frame of
// hexagonal section in bands of the outfit's colours, and flat strings.

#include "render/cast/body/racket.hpp"

#include <cmath>

#include "render/cast/body/outfit.hpp"
#include "render/cast/body/sweeps.hpp"
#include "core/units.hpp"

namespace {

constexpr Hex GRIP_WRAP = 0x7586b8;
constexpr Hex MAIN_STRING = 0xc7eafa;
constexpr Hex CROSS_STRING = 0xfffbed;
constexpr int HANDLE_SEGMENTS = 8;
constexpr int STATIONS = 28;
constexpr float HEAD_X = 0.735f;
constexpr float HALF_STRING = 0.0045f;

// The first and last rings have zero radius, so revolve closes both ends of the handle with
// triangles.
void add_handle(Geometry& g, const Outfit& o) {
    const Ring rings[] = {
        {-0.162f, 0, 0, 0, o.dark},           {-0.161f, 0.049f, 0.049f, 0, o.accent},
        {-0.126f, 0.045f, 0.045f, 0, o.dark}, {0.129f, 0.039f, 0.039f, 0, WHITE_KIT},
        {0.158f, 0.041f, 0.041f, 0, o.main},  {0.221f, 0.036f, 0.036f, 0, o.dark},
        {0.23f, 0, 0, 0, o.dark},
    };
    revolve(g, HANDLE_SEGMENTS, Axis::AlongX, rings);

    // The wrap spirals twice round the grip, one panel per facet, just off its corners.
    constexpr int WRAP_PANELS = 16;
    // PITCH is the advance per full turn. Sixteen panels over 8 facets make two turns, so the wrap
    // ends at x = -0.12 + 0.21 + 0.03 = 0.12, short of the ring at 0.129 where the taper changes.
    constexpr float START = -0.12f, PITCH = 0.105f, WIDTH = 0.03f;
    const auto at = [](float x, int corner) {
        // Repeats the taper between the handle rings at -0.126 and 0.129, plus 0.002 of clearance.
        // Change those rings and these numbers together, or the wrap sinks in or floats.
        const float along_grip = (x - -0.126f) / (0.129f - -0.126f);
        const float radius = 0.045f + (0.039f - 0.045f) * along_grip + 0.002f;
        return ring_point(Axis::AlongX, {x, radius, radius, 0},
                          static_cast<float>(corner) * FULL_TURN / HANDLE_SEGMENTS);
    };
    for (int i = 0; i < WRAP_PANELS; ++i) {
        const float x0 = START + PITCH * static_cast<float>(i) / HANDLE_SEGMENTS;
        const float x1 = START + PITCH * static_cast<float>(i + 1) / HANDLE_SEGMENTS;
        // Half a step past corner i is the facet's middle; its outward direction takes minus sine
        // in y, as ring_point does along x.
        const float middle = (static_cast<float>(i) + 0.5f) * FULL_TURN / HANDLE_SEGMENTS;
        g.facing_panel(at(x0, i), at(x1, i + 1), at(x1 + WIDTH, i + 1), at(x0 + WIDTH, i), GRIP_WRAP,
                       {0, -std::sin(middle), std::cos(middle)});
    }
}

void add_throat(Geometry& g, const Outfit& o) {
    for (float s : {1.0f, -1.0f}) {
        // Each later tube starts slightly before the previous one ends (0.3308 against 0.334), so
        // no gap shows at the joints; the third runs on into the frame's section.
        g.tube({0.19f, s * 0.008f, 0}, {0.334f, s * 0.0926f, 0}, o.dark, 6, 0.026f, 0.022f);
        g.tube({0.3308f, s * 0.09072f, 0}, {0.4172f, s * 0.14148f, 0}, WHITE_KIT, 6, 0.024f, 0.024f);
        g.tube({0.414f, s * 0.1396f, 0}, {0.51f, s * 0.196f, 0}, o.main, 6, 0.026f, 0.033f);
    }
}

// Bands i and 27 - i share a colour, which keeps the head mirrored about the x axis.
Hex frame_colour(const Outfit& o, int band) {
    switch (band) {
    case 0: case 1: case 26: case 27: return o.dark; // the tip
    case 2: case 25: case 8: case 19: return o.accent;
    case 3: case 24: case 9: case 18: return WHITE_KIT;
    default: return o.main;
    }
}

// The frame's hexagonal section: how far in from the outer point, and at which z.
constexpr float INSET[6] = {0, 0.0155f, 0.0465f, 0.062f, 0.0465f, 0.0155f};
// Corner 0 is the outer edge and corner 3 the inner one, both at z = 0.
constexpr float DEPTH[6] = {0, 0.0294f, 0.0294f, 0, -0.0294f, -0.0294f};

void add_frame(Geometry& g, const Outfit& o) {
    const auto point = [](int station, int m) {
        const float phi = static_cast<float>(station) * FULL_TURN / STATIONS;
        const float c = std::cos(phi), s = std::sin(phi);
        const int k = m % 6;
        return V{HEAD_X + 0.351f * c - INSET[k] * c, 0.29f * s - INSET[k] * s, DEPTH[k]};
    };
    for (int i = 0; i < STATIONS; ++i) {
        for (int m = 0; m < 6; ++m) {
            g.panel(point(i + 1, m), point(i + 1, m + 1), point(i, m + 1), point(i, m), frame_colour(o, i));
        }
    }
}

void add_strings(Geometry& g) {
    // The lengths follow the oval but overrun its opening: the middle string reaches 0.242 where
    // the inner edge is at 0.29 - 0.062 = 0.228, so its ends are buried in the frame.
    constexpr float MAIN_HALF_LENGTH[11] = {0.106f, 0.168f, 0.204f, 0.226f, 0.238f, 0.242f,
                                            0.238f, 0.226f, 0.204f, 0.168f, 0.106f};
    constexpr float CROSS_HALF_WIDTH[9] = {0.145f, 0.228f, 0.272f, 0.296f, 0.303f, 0.296f, 0.272f, 0.228f, 0.145f};
    for (int i = 0; i < 11; ++i) {
        const float x = 0.4675f + 0.0535f * static_cast<float>(i), h = MAIN_HALF_LENGTH[i];
        g.quad({x - HALF_STRING, -h, 0}, {x + HALF_STRING, -h, 0}, {x + HALF_STRING, h, 0}, {x - HALF_STRING, h, 0},
               MAIN_STRING);
    }
    for (int j = 0; j < 9; ++j) {
        const float y = -0.2035f + 0.051f * static_cast<float>(j), w = CROSS_HALF_WIDTH[j];
        // Raised 0.001 off the main strings, since quads in one plane would flicker where they
        // cross.
        g.quad({HEAD_X - w, y - HALF_STRING, 0.001f}, {HEAD_X + w, y - HALF_STRING, 0.001f},
               {HEAD_X + w, y + HALF_STRING, 0.001f}, {HEAD_X - w, y + HALF_STRING, 0.001f}, CROSS_STRING);
    }
}

} // namespace

Geometry racket_geometry(unsigned id) {
    const Outfit& o = outfit(id);
    Geometry g;
    add_handle(g, o);
    add_throat(g, o);
    add_frame(g, o);
    add_strings(g);
    return g;
}
