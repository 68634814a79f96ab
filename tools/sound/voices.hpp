#pragma once
// The four characters' barks, "yah!" and "hup!", made by a tiny formant
// voice: a harmonic glottal source under a pitch contour, filtered through
// moving vowel resonances, with breath noise for the "h" and a lip closure
// for the "p". Not speech: short shouts with each character's pitch and colour.

#include "buffer.hpp"

namespace sound {

Mono rin_bark();   // bright and confident "yah!"
Mono mio_bark();   // high, quick, perky "hup!"
Mono kai_bark();   // low, gruff, powerful "hup!"
Mono sora_bark();  // airy, cool, falling "hyah!"

} // namespace sound
