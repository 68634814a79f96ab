// libFuzzer target: bytes as the HUD font, through the check that stands
// before raylib's TrueType reader and then, whenever the check finds the font
// sound, through that reader itself: Debian's stb_truetype, the release
// raylib bundles, driven the way raylib's LoadFontData drives it for the
// game's glyphs at the HUD's 80 pixels. The sanitizers stop the run on any
// read outside the bytes, in the check or in the reader, and the run's
// limits (scripts/fuzz) on any hang or large allocation the check let
// through. The mutator keeps every table's checksum right, as a careful
// attacker would, so that mutations get past the table directory into the
// structures behind it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "front/labels.hpp"
#include "ui/font_check.hpp"

// As raylib builds it: without stb_truetype's own asserts.
#define STBTT_assert(x) ((void)0)
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {

constexpr float HUD_PIXELS = 80.0f;

const std::vector<int>& game_glyphs() {
    static const std::vector<int> glyphs = [] {
        std::vector<int> out;
        for (char32_t codepoint : label_codepoints()) out.push_back(static_cast<int>(codepoint));
        return out;
    }();
    return glyphs;
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void put_be32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Rewrites the checksum of every table that lies inside the file, head's
// adjustment field counted as zero.
void keep_checksums(std::uint8_t* data, std::size_t size) {
    if (size < 12) return;
    const std::size_t tables = (std::size_t{data[4]} << 8) | data[5];
    for (std::size_t i = 0; i < tables && 12 + 16 * (i + 1) <= size; ++i) {
        std::uint8_t* record = data + 12 + 16 * i;
        const std::size_t offset = be32(record + 8), length = be32(record + 12);
        if (offset > size || length > size - offset) continue;
        const bool head = record[0] == 'h' && record[1] == 'e' && record[2] == 'a' && record[3] == 'd';
        std::uint32_t sum = 0;
        for (std::size_t k = 0; k < length; ++k)
            if (!head || k < 8 || k >= 12) sum += std::uint32_t{data[offset + k]} << (24 - 8 * (k % 4));
        put_be32(record + 4, sum);
    }
}

// LoadFontData's calls, glyph by glyph; the results are thrown away.
void load_like_raylib(const std::uint8_t* data) {
    stbtt_fontinfo font{};
    if (!stbtt_InitFont(&font, data, 0)) return;  // raylib then draws with its own font
    const float scale = stbtt_ScaleForPixelHeight(&font, HUD_PIXELS);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    for (const int codepoint : game_glyphs()) {
        if (stbtt_FindGlyphIndex(&font, codepoint) <= 0) continue;
        int width = 0, height = 0, x = 0, y = 0, advance = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&font, scale, scale, codepoint, &width, &height, &x, &y);
        stbtt_GetCodepointHMetrics(&font, codepoint, &advance, nullptr);
        stbtt_FreeBitmap(bitmap, nullptr);
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int /*seed*/) {
    size = LLVMFuzzerMutate(data, size, max_size);
    keep_checksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (font_fault(std::span<const unsigned char>(data, size), game_glyphs())) return 0;
    load_like_raylib(data);
    return 0;
}
