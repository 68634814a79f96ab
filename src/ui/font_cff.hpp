#pragma once
// CFF outlines as raylib's TrueType reader walks them. The reader bounds the
// CFF table by 512 MiB instead of its real length, so every offset it follows
// must be checked against the table here: the header, every INDEX it reads
// (names, Top DICT, strings, global subroutines, CharStrings, FDArray and
// each Private DICT's Subrs), the Top DICT's CharStrings, Private, FDArray
// and FDSelect offsets, and FDSelect itself. Then each glyph the game asks
// for is drawn once by an interpreter that follows the reader's own rules
// for its outline program, counting its steps and points and keeping its
// coordinates, so that no program can run for ever, call subroutines without
// end or build an outline past the limits of font_outlines.hpp. Part of the
// font check (font_check.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/font_bytes.hpp"
#include "ui/font_outlines.hpp"

class CffOutlines {
public:
    explicit CffOutlines(FontBytes cff) : cff_(cff) {}

    // Why the reader would leave the table or fail on its structures. Call it first.
    std::optional<std::string> fault();

    // The glyphs of the CharStrings INDEX.
    std::uint32_t glyphs() const { return charstrings_.count; }

    // Why the glyph's outline program would misbehave; else nothing, and its box.
    std::optional<std::string> glyph_fault(std::uint32_t glyph, GlyphBox& box);

    // One of an INDEX's objects, or a DICT: where it lies in the table.
    struct Range {
        std::uint64_t at = 0;
        std::uint64_t length = 0;
    };
    // An INDEX: its object count, where its offsets and data start and where it ends.
    struct Index {
        std::uint64_t at = 0;
        std::uint32_t count = 0;
        std::uint32_t offset_size = 0;
        std::uint64_t end = 0;
    };

private:
    std::optional<std::string> index_at(std::uint64_t at, const char* name, Index& index);
    Range object(const Index& index, std::uint32_t i);
    std::optional<std::string> dict_fault(Range dict, const char* name);
    std::optional<std::string> dict_ints(Range dict, std::uint32_t key, const char* what, std::size_t count,
                                         std::vector<std::uint32_t>& values);
    std::optional<std::string> subrs_of(Range dict, const char* name, Index& subrs);
    std::optional<std::string> fd_select_fault();

    FontBytes cff_;
    Index global_subrs_;
    Index charstrings_;
    Index local_subrs_;                  // the Top DICT's Private Subrs
    Index font_dicts_;                   // FDArray, in CID fonts
    std::vector<Index> font_dict_subrs_; // each font dict's Private Subrs
    std::optional<std::uint64_t> fd_select_;
    friend class CharstringRun;
};
