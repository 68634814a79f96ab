#pragma once
// The character map of a font as raylib's TrueType reader uses it: the
// subtable it chooses and the glyph it finds for a codepoint, computed the
// way the reader computes them (its binary search steers by the subtable's
// own header fields) but with every read bounded by the cmap table. Part of
// the font check (font_check.cpp).

#include <cstdint>
#include <optional>
#include <string>

#include "ui/font_bytes.hpp"

class CharacterMap {
public:
    explicit CharacterMap(FontBytes cmap) : cmap_(cmap) {}

    // Why the reader could not use the table: its encoding records or the
    // subtable they lead to lie outside it, no subtable is a Unicode one, or
    // the chosen one is of a format the reader cannot read. Call it first.
    std::optional<std::string> fault();

    // The glyph the reader finds for `codepoint` (0: none); nothing when its
    // lookup would read outside the cmap table.
    std::optional<std::uint32_t> glyph(std::uint32_t codepoint);

private:
    std::uint32_t format4(FontBytes& cmap, std::uint32_t codepoint) const;
    std::uint32_t format12(FontBytes& cmap, std::uint32_t codepoint) const;

    FontBytes cmap_;
    std::uint32_t map_ = 0;  // the chosen subtable's offset in the table
    std::uint32_t format_ = 0;
};
