#pragma once
// Little-endian fields in and out of a replay's bytes, and the file's fixed
// layout: the header at the start, the trailer at the end. Shared by the
// encoder and the reader only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bits.hpp"

inline constexpr std::array<std::uint8_t, 8> MAGIC{'K', 'R', 'E', 'P', 'L', 'A', 'Y', 0x1A};

// Header: magic, format version (u16), simulation version (u32), the file's
// size (u32), CRC-32 of the bytes before it (u32).
inline constexpr std::size_t VERSION_AT = 8;
inline constexpr std::size_t SIMULATION_AT = 10;
inline constexpr std::size_t SIZE_AT = 14;
inline constexpr std::size_t HEADER_CRC_AT = 18;
inline constexpr std::size_t HEADER_BYTES = 22;
// Trailer: score (two u8), steps (u32), hash (u64), CRC-32 of every byte before it (u32).
inline constexpr std::size_t TRAILER_BYTES = 18;

// A run's tag byte: the four buttons, then whether a new stick x and z follow
// the run's length (otherwise the previous run's values hold).
inline constexpr std::uint8_t TAG_DRIVE = 1 << 0;
inline constexpr std::uint8_t TAG_SLICE = 1 << 1;
inline constexpr std::uint8_t TAG_LOB = 1 << 2;
inline constexpr std::uint8_t TAG_DASH = 1 << 3;
inline constexpr std::uint8_t TAG_X = 1 << 4;
inline constexpr std::uint8_t TAG_Z = 1 << 5;
inline constexpr std::uint8_t TAG_BITS = 0x3F;

struct ByteWriter {
    std::vector<std::uint8_t>& out;

    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void u64(std::uint64_t v) { put(v, 8); }
    void f32(float v) { u32(float_bits(v)); }
    // LEB128: seven bits a byte, low first, the top bit set on all but the last.
    void varint(std::uint32_t v) {
        for (; v >= 0x80; v >>= 7) u8(static_cast<std::uint8_t>(v | 0x80));
        u8(static_cast<std::uint8_t>(v));
    }
    void u32_at(std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

private:
    void put(std::uint64_t v, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads fields in order; reading past the end yields zeros and clears `ok`
// for good, so a parse checks once after a group of fields.
struct ByteReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool ok = true;

    bool done() const { return at == bytes.size(); }
    std::size_t left() const { return bytes.size() - at; }

    std::span<const std::uint8_t> take(std::size_t n) {
        if (!ok || n > left()) {
            ok = false;
            return {};
        }
        at += n;
        return bytes.subspan(at - n, n);
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(get(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
    std::uint64_t u64() { return get(8); }
    float f32() { return bits_float(u32()); }
    // At most five bytes, and no bits beyond 32.
    std::uint32_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t b = u8();
            v |= std::uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) {
                if (v > 0xFFFFFFFFu) ok = false;
                return ok ? static_cast<std::uint32_t>(v) : 0;
            }
        }
        ok = false;
        return 0;
    }

private:
    std::uint64_t get(std::size_t n) {
        std::uint64_t v = 0;
        std::span<const std::uint8_t> field = take(n);
        for (std::size_t i = 0; i < field.size(); ++i) v |= std::uint64_t{field[i]} << (8 * i);
        return v;
    }
};
