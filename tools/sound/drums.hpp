#pragma once
// Island percussion, each stroke rendered into a fresh mono buffer: a soft
// kick, hand drums, shaker, clave, rim, tambourine and timbales. velocity runs
// 0 … 1; a seed varies the noise so a run of strokes never sounds stamped out.

#include <cstdint>

#include "buffer.hpp"

namespace sound {

// Round, short kick: a sine that falls from a knock to a low thump.
Mono kick(float velocity);
// How a hand meets a drum head.
enum class Stroke {
    Open,   // the full ringing tone
    Slap,   // a sharp skin crack, short
    Muted,  // the hand stays on the head: a soft, dead touch
};

// Conga at `hz`, struck with the given stroke.
Mono conga(double hz, float velocity, Stroke stroke, uint32_t seed);
// Shaker: a grain burst of bright noise.
Mono shaker(float velocity, uint32_t seed);
// Clave: two hardwood sticks, a short high knock.
Mono clave(float velocity);
// Rim click on a snare: a dry knock with a little snap.
Mono rim(float velocity, uint32_t seed);
// Tambourine: metal jingles shimmering briefly.
Mono tambourine(float velocity, uint32_t seed);
// Timbale: a tuned metal-shell drum with a ringing overtone.
Mono timbale(double hz, float velocity, uint32_t seed);

} // namespace sound
