#pragma once
// Capability bit arrays as the evdev ioctls fill them, shared by the input and rumble layers.

namespace morvik_device_input {

inline bool has_bit(const unsigned char* bits, unsigned code) { return (bits[code / 8] >> (code % 8)) & 1u; }

} // namespace morvik_device_input
