#pragma once
// The HUD font's bytes checked before raylib's TrueType reader sees them: that
// reader trusts the file and reads wherever its table directory points, so a
// damaged font could crash the game at start-up. The Hud's font loading calls
// this on the bytes it read; pure, so the fuzzer can call it too.

#include <optional>
#include <span>
#include <string>

// Nothing when the font is sound, else why it is not, in a few words: a single
// TrueType or OpenType font (not a collection) whose table directory lies in the
// file, every table inside the file with a matching checksum, and the tables
// the reader needs (cmap, head, hhea, hmtx, and glyf with loca or CFF) present
// and long enough for the fields it reads at fixed places.
std::optional<std::string> font_fault(std::span<const unsigned char> bytes);
