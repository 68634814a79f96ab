#pragma once
// The reader of .kreplay bytes (docs/replay-format.md). Every way a file can
// be unfit is one Refusal with a one-line message; nothing the file says
// decides an allocation beyond the bytes it actually holds.

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "replay/replay.hpp"

enum class Fault : std::uint8_t {
    Foreign,     // not a replay at all
    Truncated,   // shorter than its header says
    Format,      // another version of the file format
    Damaged,     // a checksum does not match, or bytes past the end
    Simulation,  // recorded by another version of the simulation
    Malformed,   // checksums hold but a field is out of range: a faulty writer
    Unsupported, // a match this build cannot replay
};

struct Refusal {
    Fault fault;
    std::string message; // one line, for example "damaged: its checksum does not match"
};

std::variant<Replay, Refusal> read_replay(std::span<const std::uint8_t> bytes);
