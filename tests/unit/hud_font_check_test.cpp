// The HUD font's check before raylib's TrueType reader sees the bytes. Two
// sound fonts are the starting points: the game's own, with CID-keyed CFF
// outlines, and a small one with TrueType outlines made by
// support/make_truetype_font.py. Each case damages one of them and puts it
// back together with every checksum right (support/sfnt.hpp), so that only
// the checks behind the table directory can refuse it, and names the words
// the refusal must hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "front/labels.hpp"
#include "support/cff.hpp"
#include "support/sfnt.hpp"
#include "support/temp_dir.hpp"
#include "ui/font_check.hpp"

namespace {

std::vector<int> game_glyphs() {
    std::vector<int> glyphs;
    for (char32_t c : label_codepoints()) glyphs.push_back(static_cast<int>(c));
    return glyphs;
}

std::optional<std::string> fault_of(const Bytes& font) { return font_fault(font, game_glyphs()); }

// A damage done on the game's CFF table.
std::function<void(Sfnt&)> on_cff(std::function<void(GameCff&)> change) {
    return [change](Sfnt& font) {
        GameCff game(font);
        change(game);
        font = game.font;
    };
}

class HudFontCheck : public TempDirTest {
protected:
    // support/make_truetype_font.py's font: .notdef, space, A (two contours),
    // B (A twice, as components), 开 (one contour); a format 4 cmap.
    Sfnt truetype() {
        const std::string path = (dir / "sample.ttf").string();
        const std::string command = "/usr/bin/python3 " KELVARO_SOURCE_DIR "/tests/support/make_truetype_font.py " + path;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return sfnt_tables(bytes_of(read_file(path)));
    }
};

// Where glyph g's data lies in glyf, by the short loca of the sample font.
std::size_t glyph_at(Sfnt& font, std::size_t g) { return 2 * get16(font.table("loca").data, 2 * g); }
constexpr std::size_t GLYPH_A = 2, GLYPH_B = 3, GLYPH_KAI = 4;

struct Case {
    const char* what;
    std::function<void(Sfnt&)> damage;
    const char* says;  // part of the refusal; nullptr: the font stays sound
};

void expect_cases(const Sfnt& base, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Sfnt font = base;
        c.damage(font);
        const std::optional<std::string> fault = fault_of(sfnt_bytes(font));
        if (c.says == nullptr) {
            EXPECT_EQ(fault, std::nullopt) << c.what;
        } else {
            ASSERT_TRUE(fault) << c.what;
            EXPECT_NE(fault->find(c.says), std::string::npos) << c.what << ": " << *fault;
            EXPECT_EQ(fault->find('\n'), std::string::npos) << c.what;
        }
    }
}

TEST_F(HudFontCheck, TheGamesFontAndATrueTypeFontAreSound) {
    const Bytes game = bytes_of(read_file(GAME_FONT));
    ASSERT_GT(game.size(), 1000u);
    EXPECT_EQ(fault_of(game), std::nullopt);
    EXPECT_EQ(fault_of(sfnt_bytes(truetype())), std::nullopt);
}

TEST_F(HudFontCheck, TablesTheReaderNeeds) {
    auto without = [](const char* tag) {
        return [tag](Sfnt& f) { std::erase_if(f.tables, [&](const SfntTable& t) { return t.tag == tag; }); };
    };
    auto cut = [](const char* tag, std::size_t length) { return [=](Sfnt& f) { f.table(tag).data.resize(length); }; };
    const std::vector<Case> both = {
        {"nothing changed", [](Sfnt&) {}, nullptr},
        {"no cmap", without("cmap"), "no cmap table"},
        {"no head", without("head"), "no head table"},
        {"no hhea", without("hhea"), "no hhea table"},
        {"no hmtx", without("hmtx"), "no hmtx table"},
        {"head too short", cut("head", 53), "table head is too short"},
        {"hhea too short", cut("hhea", 35), "table hhea is too short"},
        {"maxp too short", cut("maxp", 5), "table maxp is too short"},
        {"no metrics", [](Sfnt& f) { put16(f.table("hhea").data, 34, 0); }, "hmtx is shorter than hhea says"},
        {"more metrics than hmtx holds", [](Sfnt& f) { put16(f.table("hhea").data, 34, 999); }, "hmtx is shorter"},
        {"descent above ascent", [](Sfnt& f) { put16(f.table("hhea").data, 6, 2000); }, "ascent is not above"},
        {"cmap records past the table", [](Sfnt& f) { put16(f.table("cmap").data, 2, 9999); }, "encoding records"},
        {"no Unicode subtable", [](Sfnt& f) { put16(f.table("cmap").data, 2, 0); }, "no Unicode subtable"},
        {"a collection", [](Sfnt& f) { f.version = 0x74746366; }, "a font collection"},
        {"not a font", [](Sfnt& f) { f.version = 0x12345678; }, "not a TrueType or OpenType font"},
        {"no tables", [](Sfnt& f) { f.tables.clear(); }, "no tables"},
    };
    expect_cases(GameCff().font, both);
    expect_cases(truetype(), both);
    expect_cases(GameCff().font, {{"no maxp: CFF counts its own glyphs", without("maxp"), nullptr},
                                  {"no outlines", without("CFF "), "no glyf or CFF outlines"}});
    expect_cases(truetype(), {{"no maxp: then 65535 glyphs are assumed", without("maxp"), "loca holds fewer"},
                              {"glyf without loca", without("loca"), "glyf outlines without a loca"}});
}

TEST_F(HudFontCheck, TheTableDirectoryAndFileBounds) {
    const Bytes good = sfnt_bytes(GameCff().font);
    auto changed = [&](std::size_t at, unsigned char value) {
        Bytes copy = good;
        copy.at(at) = value;
        return copy;
    };
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    Bytes over_directory = good;
    put32(over_directory, 12 + 8, 0);  // the first table laid over the directory itself
    const struct {
        const char* what;
        Bytes font;
        const char* says;
    } cases[] = {
        {"empty", Bytes{}, "too short for a font"},
        {"eleven bytes", Bytes(11, 0), "too short for a font"},
        {"table count past the file", changed(4, 0xff), "the table directory runs past"},
        {"first table's offset far out", changed(12 + 8, 0x7f), "lies outside the file's tables"},
        {"first table's length far out", changed(12 + 12, 0x7f), "lies outside the file's tables"},
        {"a table over the directory", over_directory, "lies outside the file's tables"},
        {"a checksum", changed(12 + 16 + 7, 0x55), "fails its checksum"},
        {"one byte inside a table", changed(good.size() / 2, good[good.size() / 2] ^ 1), "fails its checksum"},
        {"cut at half", cut(good.size() / 2), "lies outside"},
        {"cut at 200 bytes", cut(200), "the table directory runs past"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> fault = fault_of(c.font);
        ASSERT_TRUE(fault) << c.what;
        EXPECT_NE(fault->find(c.says), std::string::npos) << c.what << ": " << *fault;
    }
}

// Each of these crashed raylib's reader, or set it reading outside the file,
// before the check followed the CFF structures.
TEST_F(HudFontCheck, DamageBehindValidChecksumsInTheCffTable) {
    GameCff game;
    const auto cff_size = static_cast<std::uint32_t>(game.cff().size());
    auto set_top = [](const Bytes& op, std::uint32_t value) {
        return on_cff([=](GameCff& g) { put32(g.cff(), g.top_operand(op), value); });
    };
    const std::vector<Case> cases = {
        {"CharStrings 100 MiB away", set_top(CHARSTRINGS, 100u << 20), "CharStrings offset 104857600 lies outside"},
        {"CharStrings at the table's end", set_top(CHARSTRINGS, cff_size), "CharStrings offset"},
        {"no CharStrings offset", set_top(CHARSTRINGS, 0), "no CharStrings offset"},
        {"FDArray far away", set_top(FD_ARRAY, 0x7fffffff), "FDArray offset 2147483647 lies outside"},
        {"FDSelect far away", set_top(FD_SELECT, 0xfffffff0), "FDSelect offset"},
        {"an FDArray without FDSelect", set_top(FD_SELECT, 0), "no FDSelect"},
        {"CharStrings offsets of 7 bytes", on_cff([](GameCff& g) { g.cff().at(g.top_value(CHARSTRINGS) + 2) = 7; }),
         "CharStrings INDEX has offsets of 7 bytes"},
        {"CharStrings counting past its offsets", on_cff([](GameCff& g) { put16(g.cff(), g.top_value(CHARSTRINGS), 0xffff); }),
         "CharStrings INDEX"},
        {"an empty Top DICT INDEX", on_cff([](GameCff& g) { put16(g.cff(), g.top_at(), 0); }), "Top DICT INDEX is empty"},
        {"a font DICT's Private DICT far away", on_cff([](GameCff& g) {
             const auto [at, length] = g.font_dicts().objects.at(0);
             put32(g.cff(), operand_before(g.cff(), at, length, PRIVATE), 0x40000000);
         }),
         "Private DICT (7 bytes at 1073741824) lies outside"},
        {"a Subrs INDEX running past the table", on_cff([](GameCff& g) {
             const std::size_t subrs = g.subrs_at(3);  // the last font DICT's, near the table's end
             ASSERT_EQ(g.cff().at(subrs + 2), 2);      // two-byte offsets
             put16(g.cff(), subrs + 3 + 2 * get16(g.cff(), subrs), 0xffff);  // the last one
         }),
         "Subrs INDEX runs past the end"},
        {"a Subrs INDEX with offsets out of order", on_cff([](GameCff& g) { g.cff().at(g.subrs_at(0) + 4) = 0; }),
         "Subrs INDEX's offsets are out of order"},
        {"FDSelect naming a font DICT past FDArray", on_cff([](GameCff& g) {
             const std::size_t select = g.top_value(FD_SELECT);
             ASSERT_EQ(g.cff().at(select), 3);  // format, range count, first glyph, then the range's font DICT
             g.cff().at(select + 5) = 9;
         }),
         "FDSelect names font DICT 9"},
        {"FDSelect of format 2", on_cff([](GameCff& g) { g.cff().at(g.top_value(FD_SELECT)) = 2; }),
         "FDSelect is of format 2"},
        {"charstrings of type 1", on_cff([](GameCff& g) {
             // The Top DICT's FDSelect entry becomes CharstringType 1 in the same six bytes.
             const std::size_t value = g.top_operand(FD_SELECT);
             put32(g.cff(), value, 1);
             g.cff().at(value + 4) = 12;
             g.cff().at(value + 5) = 6;
         }),
         "charstrings are of type 1"},
        {"a reserved byte in the Top DICT", on_cff([](GameCff& g) { g.cff().at(g.top_operand(CHARSTRINGS) - 1) = 255; }),
         "reserved byte 255"},
        {"the space's outline program all numbers", on_cff([](GameCff& g) {
             const auto [at, length] = g.charstrings().objects.at(1);
             for (std::size_t i = 0; i < length; ++i) g.cff().at(at + i) = 139;  // the number 0
         }),
         "outline program fails"},
    };
    expect_cases(game.font, cases);
}

// Global subroutines rewritten to call the next one four times each, nine
// deep (within the reader's limit of ten), and every glyph's program calling
// the first: some 87,000 subroutine runs per glyph, which the reader would
// make without end in sight for each of the game's glyphs.
TEST_F(HudFontCheck, SubroutinesCallingEachOtherWithoutEndAreCutOff) {
    GameCff game;
    std::vector<std::size_t> levels;  // global subroutines long enough for four calls and a return
    const CffIndex subrs = game.global_subrs();
    ASSERT_LT(subrs.objects.size(), 1240u);  // numbers from -107 on name them
    for (std::size_t k = 0; k < subrs.objects.size() && levels.size() < 9; ++k)
        if (subrs.objects[k].second >= 9) levels.push_back(k);
    ASSERT_EQ(levels.size(), 9u);
    Bytes& cff = game.cff();
    auto call = [&](std::size_t at, std::size_t subr) {
        cff.at(at) = static_cast<unsigned char>(subr + 32);  // the number subr - 107
        cff.at(at + 1) = 0x1d;                               // callgsubr
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::size_t at = subrs.objects[levels[i]].first;
        for (std::size_t c = 0; c < 4 && i + 1 < levels.size(); ++c) call(at + 2 * c, levels[i + 1]);
        cff.at(at + (i + 1 < levels.size() ? 8 : 0)) = 0x0b;  // return
    }
    for (const auto& [at, length] : game.charstrings().objects) {
        if (length < 3) continue;
        call(at, levels[0]);
        cff.at(at + 2) = 0x0e;  // endchar
    }
    const std::optional<std::string> fault = fault_of(sfnt_bytes(game.font));
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("runs longer than"), std::string::npos) << *fault;
}

TEST_F(HudFontCheck, DamageBehindValidChecksumsInTrueTypeOutlines) {
    auto in_glyph = [](std::size_t glyph, std::function<void(Bytes&, std::size_t)> change) {
        return [=](Sfnt& f) { change(f.table("glyf").data, glyph_at(f, glyph)); };
    };
    auto cmap_subtable = [](Sfnt& f) { return get32(f.table("cmap").data, 4 + 8 * (get16(f.table("cmap").data, 2) - 1) + 4); };
    const std::vector<Case> cases = {
        {"loca out of order", [](Sfnt& f) { put16(f.table("loca").data, 2 * GLYPH_KAI, 0); }, "out of order"},
        {"loca past glyf", [](Sfnt& f) { put16(f.table("loca").data, 2 * (GLYPH_KAI + 1), 0xffff); }, "past the end of table glyf"},
        {"a loca format the reader does not know", [](Sfnt& f) { put16(f.table("head").data, 50, 2); }, "loca format 2"},
        {"a glyph cut short by loca", [](Sfnt& f) { put16(f.table("loca").data, 2 * GLYPH_B, get16(f.table("loca").data, 2 * GLYPH_A) + 4); },
         "glyph 2 (U+0041): its data is shorter than a glyph header"},
        {"a glyph's points past its data", in_glyph(GLYPH_A, [](Bytes& g, std::size_t at) { put16(g, at + 12, 400); }),
         "glyph 2 (U+0041): its points run past its glyph data"},
        {"contour ends out of order", in_glyph(GLYPH_A, [](Bytes& g, std::size_t at) { put16(g, at + 10, 30); }),
         "contours' ends are out of order"},
        {"more points than an outline may have", in_glyph(GLYPH_A, [](Bytes& g, std::size_t at) { put16(g, at + 12, 9000); }),
         "more than 8192 points"},
        {"a box the wrong way round", in_glyph(GLYPH_A, [](Bytes& g, std::size_t at) { put16(g, at + 2, 600); }),
         "box is the wrong way round"},
        {"a box 20 heights wide", in_glyph(GLYPH_KAI, [](Bytes& g, std::size_t at) { put16(g, at + 6, 20000); }),
         "more than 4 times the font's height of 1000"},
        {"a component that is its own glyph", in_glyph(GLYPH_B, [](Bytes& g, std::size_t at) { put16(g, at + 12, GLYPH_B); }),
         "lead back to glyph 3"},
        {"a component past the last glyph", in_glyph(GLYPH_B, [](Bytes& g, std::size_t at) { put16(g, at + 12, 77); }),
         "a component is glyph 77, past the font's 5"},
        {"a component placed by matching points", in_glyph(GLYPH_B, [](Bytes& g, std::size_t at) { put16(g, at + 10, get16(g, at + 10) & ~2u); }),
         "matching points"},
        {"the cmap subtable past the table", [&](Sfnt& f) {
             Bytes& cmap = f.table("cmap").data;
             put32(cmap, 4 + 8 * (get16(cmap, 2) - 1) + 4, static_cast<std::uint32_t>(cmap.size()));
         },
         "subtable lies outside table cmap"},
        {"a cmap format the reader does not know", [&](Sfnt& f) { put16(f.table("cmap").data, cmap_subtable(f), 14); },
         "of format 14"},
        {"a cmap search range sending the lookup out", [&](Sfnt& f) { put16(f.table("cmap").data, cmap_subtable(f) + 12, 0xfffe); },
         "the cmap lookup of U+"},
        {"hmtx too short for a glyph past the long metrics", [](Sfnt& f) {
             put16(f.table("hhea").data, 34, 1);
             f.table("hmtx").data.resize(4);
         },
         "hmtx holds no metrics"},
    };
    expect_cases(truetype(), cases);
}

// The reader looks one point past a contour that starts off the curve, which
// for the last contour of one point lies outside what it allocated.
TEST_F(HudFontCheck, AContourOfOneOffCurvePointIsRefused) {
    Sfnt font = truetype();
    Bytes& glyf = font.table("glyf").data;
    const std::size_t kai = glyph_at(font, GLYPH_KAI);
    ASSERT_EQ(get16(glyf, kai), 1u);  // one contour
    put16(glyf, kai + 10, 0);         // ending at its first point
    const std::size_t flags = kai + 12 + 2 + get16(glyf, kai + 12);
    glyf.at(flags) &= ~1u;  // off the curve, not repeated
    glyf.at(flags) &= ~8u;
    const std::optional<std::string> fault = fault_of(sfnt_bytes(font));
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("single off-curve point"), std::string::npos) << *fault;
}

// raylib's atlas builder then reads 95 glyphs of an empty list.
TEST_F(HudFontCheck, AFontWithoutAnyOfTheGamesCharactersIsRefused) {
    const Bytes font = sfnt_bytes(truetype());
    ASSERT_EQ(font_fault(font, std::vector<int>{'Z', 'A'}), std::nullopt);
    const std::optional<std::string> fault = font_fault(font, std::vector<int>{'Z', 0x4E00});
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("none of the game's characters"), std::string::npos) << *fault;
}

} // namespace
