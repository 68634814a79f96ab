// Device names come from drivers as raw bytes; the Frame carries them as valid UTF-8.

#include "morvik_device_input.hpp"

namespace morvik_device_input {
namespace {

constexpr const char* REPLACEMENT = "\xEF\xBF\xBD"; // U+FFFD

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid sequence starting at `at`, or 0 when it is invalid (maximal-subpart rule).
std::size_t sequence_length(std::string_view s, std::size_t at, std::size_t& invalid_length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    invalid_length = 1;
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= s.size()) return 0;
        unsigned char b = byte(at + i);
        bool ok = i == 1 ? (b >= low && b <= high) : continuation(b);
        if (!ok) return 0;
        invalid_length = i + 1;
    }
    return length;
}

} // namespace

std::string sanitize_utf8(std::string_view bytes) {
    std::string out;
    sanitize_utf8(bytes, out);
    return out;
}

void sanitize_utf8(std::string_view bytes, std::string& out) {
    out.clear();
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t invalid = 1;
        std::size_t length = sequence_length(bytes, at, invalid);
        if (length == 0) {
            out += REPLACEMENT;
            at += invalid;
        } else {
            out.append(bytes, at, length);
            at += length;
        }
    }
}

} // namespace morvik_device_input
