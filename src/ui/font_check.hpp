#pragma once
// The HUD font's bytes checked before raylib's TrueType reader sees them. That
// reader (stb_truetype) trusts the file: it reads wherever the table
// directory, the character map, loca and glyf or the CFF structures point,
// bounds the CFF table by 512 MiB instead of its length, follows components
// and subroutine calls as deep as they go, and allocates for whatever box and
// point count a glyph claims. So the check walks the same paths the reader
// will walk for the glyphs the game asks for, with every read bounded by its
// table, and refuses the font at the first step that would leave it. The
// Hud's font loading calls it on the bytes it read; pure, so the fuzzer and
// the tests call it too.

#include <optional>
#include <span>
#include <string>

// Nothing when the reader can load the font and rasterise every one of
// `codepoints` it holds without leaving the file, and finds at least one of
// them; else why not, in a few words. The font must be a single TrueType or
// OpenType font (not a collection) whose tables all lie in the file with
// matching checksums.
std::optional<std::string> font_fault(std::span<const unsigned char> bytes, std::span<const int> codepoints);
