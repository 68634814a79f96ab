#pragma once
// Loading the HUD font file without trusting it: a bounded read of a regular
// file, font_fault on its bytes, and only then raylib's TrueType reader. The
// Hud's constructor calls it with the path find_font chose.

#include <cstddef>
#include <span>
#include <string>

#include <raylib.h>

// The largest font file read: the game's own is some 40 KB, a whole CJK font about 20 MB.
inline constexpr std::size_t MAX_FONT_BYTES = std::size_t{64} << 20;

// The font at `path` with `glyphs` rasterised at `pixels`. A file that cannot be
// read, is not a regular file of at most MAX_FONT_BYTES or fails font_fault gives
// raylib's built-in font, after one line on standard error naming the file.
Font load_font_file(const std::string& path, int pixels, std::span<const int> glyphs);
