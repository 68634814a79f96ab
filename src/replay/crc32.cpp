/*
 * Computes CRC-32 one byte at a time through a table that is built at compile time, so a call
 * costs one lookup per byte.
 */
#include "replay/crc32.hpp"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 256> TABLE = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    // Starting from all ones lets leading zero bytes change the result; empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = TABLE[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
