#pragma once
// Renders a song into a mastered stereo loop. Every note is mixed in modulo
// the loop's length and the room and master filters run over the loop twice,
// keeping the second pass, so whatever rings past the end is heard at the
// start and the last sample flows into the first.

#include "buffer.hpp"
#include "song.hpp"

namespace sound {

Stereo render_song(const Song& song);

} // namespace sound
