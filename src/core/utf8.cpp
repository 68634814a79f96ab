/*
 * Reads UTF-8 one scalar value at a time through a single strict decoder, which validation,
 * conversion and trimming share, so they agree on what is well formed. Each loop drops the bytes
 * just decoded from its view until the text is empty or a sequence fails.
 */
#include "core/utf8.hpp"

#include <cstdint>
#include <optional>

namespace {

struct Decoded {
    char32_t codepoint;
    std::size_t length;
};

// Decodes one scalar value at the start of `text`; nothing for a malformed,
// overlong or surrogate sequence.
std::optional<Decoded> decode_one(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Reads the first byte unchecked, so callers must pass non-empty text; their loops and
    // last_length see to that.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t length;
    char32_t cp;
    // Smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is refused.
    char32_t min;
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; min = 0x10000; }
    else return std::nullopt;
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six low bits: E3 80 80 goes 0x3, 0xC0, 0x3000.
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return Decoded{cp, length};
}

bool is_unicode_space(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// Length of the last scalar value of valid UTF-8 text: step back over
// continuation bytes.
std::size_t last_length(std::string_view text) {
    // Starts at one byte, so the text must not be empty; the size bound stops the walk at the
    // front.
    std::size_t n = 1;
    while (n < text.size() && (static_cast<std::uint8_t>(text[text.size() - n]) & 0xC0) == 0x80) ++n;
    return n;
}

} // namespace

bool is_valid_utf8(std::string_view text) {
    while (!text.empty()) {
        const auto decoded = decode_one(text);
        if (!decoded) return false;
        text.remove_prefix(decoded->length);
    }
    return true;
}

std::optional<std::u32string> decode_utf8(std::string_view text) {
    std::u32string out;
    while (!text.empty()) {
        const auto decoded = decode_one(text);
        if (!decoded) return std::nullopt;
        out.push_back(decoded->codepoint);
        text.remove_prefix(decoded->length);
    }
    return out;
}

std::string_view trim_unicode_space(std::string_view text) {
    while (!text.empty()) {
        const auto first = decode_one(text);
        if (!first || !is_unicode_space(first->codepoint)) break;
        text.remove_prefix(first->length);
    }
    while (!text.empty()) {
        const std::size_t n = last_length(text);
        const auto last = decode_one(text.substr(text.size() - n));
        if (!last || !is_unicode_space(last->codepoint)) break;
        text.remove_suffix(n);
    }
    // Still a view into the caller's bytes, empty when the text was all white space.
    return text;
}
