#pragma once
// A hash of a whole match state, the proof that two runs of the same match
// agree: replays keep it for the final state (and for every CHECK_EVERY-th
// step), and two machines playing one match can compare theirs.

#include <cstdint>

#include "tennis/game.hpp"

// 64-bit FNV-1a over every field of the Game and of the records inside it,
// each written little-endian in declaration order (floats by their bits,
// bools and 8-bit fields as one byte, `queued` as one byte with 255 for none),
// never over padding: equal on every build for equal states.
std::uint64_t state_hash(const Game& game);
