#pragma once
// The game's sound effects: menu blips, the strokes of a rally, the point
// jingle and the match-end phrases. Each renders a finished mono sound,
// trimmed and set to its own peak level (voices.hpp has the character barks).

#include "buffer.hpp"

namespace sound {

Mono move_blip();
Mono accept_blip();
Mono back_blip();
Mono racket_hit();
Mono perfect_hit();
Mono super_hit();
Mono slice_hit();
Mono lob_hit();
Mono court_bounce();
Mono dash_swish();
Mono miss_whiff();
Mono point_jingle();
Mono win_fanfare();
Mono lose_phrase();

// Trims the silent end, fades the last few milliseconds and scales the sound
// so its loudest sample sits at `peak_db` dBFS. Shared with the barks.
Mono finished(Mono sound, double peak_db);

} // namespace sound
