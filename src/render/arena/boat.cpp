// The sailing boat far out at sea, modelled at the origin with its bow toward
// +x; draw_arena moves, bobs and rolls it every frame.

#include "render/arena/parts.hpp"

namespace {

constexpr float DECK = 0.35f;

V lerp(V a, V b, float t) { return a + (b - a) * t; }

void hull(Geometry& g) {
    V bow{2.2f, DECK, 0}, bow_keel{1.6f, -0.12f, 0};
    for (float side : {-1.0f, 1.0f}) {
        V stern{-1.9f, DECK, 0.62f * side}, stern_keel{-1.75f, -0.12f, 0.3f * side};
        // Wound so each side's lit face points outboard.
        if (side > 0) {
            g.panel(stern, stern_keel, bow_keel, bow, WHITE_PAINT);
        } else {
            g.panel(stern, bow, bow_keel, stern_keel, WHITE_PAINT);
        }
        V out{0, 0, 0.012f * side};
        V a0 = lerp(stern, stern_keel, 0.1f) + out, a1 = lerp(stern, stern_keel, 0.26f) + out;
        V b0 = lerp(bow, bow_keel, 0.1f) + out, b1 = lerp(bow, bow_keel, 0.26f) + out;
        g.quad(a0, a1, b1, b0, NAVY);
    }
    g.triangle({-1.9f, DECK, -0.62f}, {-1.9f, DECK, 0.62f}, bow, 0xb86735);
}

void rig(Geometry& g) {
    constexpr float MAST_X = 0.3f, BOTTOM = 0.8f, TOP = 4.5f;
    g.tube({MAST_X, 0.49f, 0}, {MAST_X, 4.82f, 0}, NAVY, 4, 0.067f, 0.049f);
    g.triangle({MAST_X, 4.62f, 0.01f}, {MAST_X, 4.82f, 0.01f}, {MAST_X - 0.5f, 4.74f, 0.01f}, 0xffc630);
    g.triangle({MAST_X + 0.08f, 0.62f, 0.02f}, {2.1f, 0.5f, 0.02f}, {MAST_X + 0.08f, 4.4f, 0.02f}, WHITE_PAINT);
    // The mainsail's leech runs from the boom end up to a short head below the masthead.
    constexpr Hex STRIPES[5] = {0xff5051, WHITE_PAINT, 0xff8b24, WHITE_PAINT, 0xff5051};
    auto leech = [&](float y) { return MAST_X - 0.23f - 1.75f * (TOP - y) / (TOP - BOTTOM); };
    for (int j = 0; j < 5; ++j) {
        float y0 = BOTTOM + (TOP - BOTTOM) * static_cast<float>(j) / 5.0f;
        float y1 = BOTTOM + (TOP - BOTTOM) * static_cast<float>(j + 1) / 5.0f;
        g.panel({MAST_X - 0.08f, y0, -0.02f}, {MAST_X - 0.08f, y1, -0.02f}, {leech(y1), y1, -0.02f},
                {leech(y0), y0, -0.02f}, STRIPES[j]);
    }
}

} // namespace

void add_boat(Geometry& g) {
    oval(g, {-0.14f, -0.062f, 0}, 2.53f, 0.88f, 0xd8ffef);
    hull(g);
    rig(g);
}
