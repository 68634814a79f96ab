#pragma once
// Big-endian reads over one table of a font file, each bounded by the table:
// a read that does not fit gives 0 and marks the reader, so a check can read
// a whole structure the way raylib's TrueType reader does and ask once, at a
// natural stopping point, whether every byte it touched was inside the table.
// The font checks (font_check.cpp, font_cmap.cpp, font_glyf.cpp,
// font_cff.cpp) read only through here.

#include <cstddef>
#include <cstdint>
#include <span>

class FontBytes {
public:
    FontBytes() = default;
    explicit FontBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    // Whether `length` bytes from `at` lie inside.
    bool holds(std::uint64_t at, std::uint64_t length) const { return at <= size() && length <= size() - at; }
    // False once any read did not fit.
    bool ok() const { return ok_; }

    std::uint32_t u8(std::uint64_t at) { return read(at, 1); }
    std::uint32_t u16(std::uint64_t at) { return read(at, 2); }
    std::uint32_t u32(std::uint64_t at) { return read(at, 4); }
    std::int32_t s16(std::uint64_t at) { return static_cast<std::int16_t>(read(at, 2)); }

    // The bytes from `at` on, `length` of them; empty and marked when they do not fit.
    FontBytes part(std::uint64_t at, std::uint64_t length) {
        if (!holds(at, length)) {
            ok_ = false;
            return FontBytes();
        }
        return FontBytes(bytes_.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(length)));
    }

private:
    std::uint32_t read(std::uint64_t at, std::size_t length) {
        if (!holds(at, length)) {
            ok_ = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) value = (value << 8) | bytes_[static_cast<std::size_t>(at) + i];
        return value;
    }

    std::span<const unsigned char> bytes_;
    bool ok_ = true;
};
