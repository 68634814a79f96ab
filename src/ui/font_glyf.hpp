#pragma once
// TrueType outlines (the loca and glyf tables) as raylib's TrueType reader
// walks them: loca's offsets, then for each glyph the game asks for its
// header, contours, flags and coordinates, or its components, recursively.
// The reader reads all of them without bounds and follows components without
// a depth limit; this check bounds each glyph's reads by its own data in glyf
// and stops at cycles and at outlines past the limits of font_outlines.hpp.
// Part of the font check (font_check.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/font_bytes.hpp"
#include "ui/font_outlines.hpp"

class TrueTypeOutlines {
public:
    // loca's offsets are 32-bit when head says so (`long_offsets`), else 16-bit halves.
    TrueTypeOutlines(FontBytes loca, FontBytes glyf, bool long_offsets, std::uint32_t glyphs);

    // Why loca cannot lead the reader into glyf: too short for every glyph and
    // one more, or offsets out of order or past glyf's end.
    std::optional<std::string> fault();

    // Why the reader would go wrong on the glyph; else nothing, and its box.
    std::optional<std::string> glyph_fault(std::uint32_t glyph, GlyphBox& box);

private:
    // What building a glyph's outline costs the reader, found once per glyph.
    struct Cost {
        std::uint64_t points = 0;  // the points it allocates
        std::uint64_t visits = 0;  // the glyphs it reads, components counted each time
        int height = 0;            // how deep its components nest (1: none)
    };
    struct Walk {
        std::optional<Cost> cost;
        bool busy = false;  // being walked: meeting it again is a cycle
    };

    std::optional<std::string> walk(std::uint32_t glyph, int depth, Cost& cost);
    std::optional<std::string> simple(FontBytes& data, std::int32_t contours, Cost& cost) const;
    std::optional<std::string> composite(FontBytes& data, int depth, Cost& cost);
    FontBytes data_of(std::uint32_t glyph);

    FontBytes loca_;
    FontBytes glyf_;
    bool long_offsets_;
    std::uint32_t glyphs_;
    std::vector<Walk> walks_;
};
