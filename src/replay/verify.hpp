#pragma once
// Plays a replay again through Game::tick and compares it with what was
// recorded: the checkpoints on the way and the final state's hash. Used by
// kelvaro-sim --replay and the tests; StreamCursor also feeds playback.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "replay/replay.hpp"

// One recorded side's controls, step after step.
class StreamCursor {
public:
    explicit StreamCursor(const std::vector<Run>& runs) : runs_(&runs) {}
    // The controls of the next step; no controls at all past the end.
    Controls next();

private:
    const std::vector<Run>* runs_;
    std::size_t run_ = 0;
    std::uint32_t used_ = 0; // steps of the current run already given
};

struct Verdict {
    // The first step at which the replayed state differs from the recording:
    // a checkpoint, or the last step. The states may part up to
    // CHECK_EVERY - 1 steps before it.
    std::optional<std::uint32_t> diverged_at;
    std::array<std::uint8_t, 2> score{}; // of the replayed match
    std::uint64_t hash = 0;              // state_hash of the replayed final state
};

Verdict verify(const Replay& replay);
