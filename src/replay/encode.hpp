#pragma once
// The .kreplay bytes of a replay (docs/replay-format.md), the one writer of
// the format: the Recorder's replays go through it to the file.

#include <cstdint>
#include <vector>

#include "replay/replay.hpp"

std::vector<std::uint8_t> encode(const Replay& replay);
