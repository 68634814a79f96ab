#pragma once
// What the font check learns of one glyph's outline, from TrueType outlines
// (font_glyf.hpp) or CFF ones (font_cff.hpp), and the limits it holds every
// outline to. raylib's reader allocates for the points it builds and for a
// bitmap as large as the glyph's box, and it follows components and
// subroutine calls as far as the file leads it: these limits keep all three
// near what a real glyph needs.

#include <cstdint>

// The box raylib's reader takes for the glyph, in font units.
struct GlyphBox {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
};

// Points the reader may build for one glyph (a real one needs a few hundred).
inline constexpr std::uint64_t MAX_GLYPH_POINTS = 8192;
// A glyph's box may span this many times the font's height (ascent - descent).
inline constexpr std::int64_t MAX_GLYPH_HEIGHTS = 4;

