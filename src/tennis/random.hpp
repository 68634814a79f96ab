#pragma once
// The match's random source: a linear congruential generator in unsigned
// 32-bit arithmetic. The Game draws from its own state; the front end and
// kelvaro-sim advance their match seeds with the same rule.

#include <cstdint>

// One step of the generator; wraps around modulo 2^32.
constexpr std::uint32_t next_seed(std::uint32_t state) {
    return state * 1664525u + 1013904223u;
}

// Advances the state, then yields its top 24 bits as a number in 0 ... 1 (never 1).
inline float draw(std::uint32_t& state) {
    state = next_seed(state);
    return static_cast<float>(state >> 8) / 16777216.0f;
}
