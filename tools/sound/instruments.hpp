#pragma once
// Pitched instruments of the island band, each rendering one note from its
// onset into a fresh mono buffer. Used by the songs' arranger and by the
// jingles among the effects. velocity runs 0 … 1; hold is how long the note
// is meant to sound, in seconds (instruments that ring freely may ignore it).

#include <cstdint>

#include "buffer.hpp"

namespace sound {

// Wooden bar over a resonator: a round fundamental, the bar's fourth-partial
// "tock" and a soft mallet knock; low notes ring longer than high ones.
Mono marimba(double hz, float velocity);
// Steel drum: near-harmonic partials whose octave blooms just after a bright
// metallic onset, ringing long and singing.
Mono steel_drum(double hz, float velocity, double hold);
// Warm plucked bass: a sine body with a filtered saw for definition, a small
// pitch thump at the onset and a soft release at the end of the hold.
Mono bass(double hz, float velocity, double hold);
// Ukulele string (Karplus-Strong): a noise burst circulating in a tuned
// delay; palm-muted after the hold so off-beat strums stay short.
Mono pluck(double hz, float velocity, double hold, uint32_t seed);
// Soft warm pad: three detuned saws through a gentle low-pass, slow in and out.
Mono pad(double hz, float velocity, double hold);
// Small glass bell for sparkles: a sine with two inharmonic partials.
Mono bell(double hz, float velocity);
// Bright brass-like lead for the fanfare: saws whose filter opens on the attack.
Mono brass(double hz, float velocity, double hold);

} // namespace sound
