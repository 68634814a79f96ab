#pragma once
// A float's bit pattern and back (what std::bit_cast does; emscripten's libc++
// lacks it): for hashing floats exactly and for storing them bit for bit.

#include <cstdint>
#include <cstring>

inline std::uint32_t float_bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float bits_float(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
