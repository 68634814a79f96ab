// The HUD font's check before raylib's TrueType reader sees the bytes: the
// table directory, every table inside the file and intact, the tables the
// reader needs present and long enough. Cases damage the game's own font or
// build small fonts table by table.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "ui/font_check.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

struct Table {
    std::string tag;  // four characters
    Bytes data;
};

void put32(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

std::uint32_t sum32(const Bytes& data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) sum += std::uint32_t{data[i]} << (24 - 8 * (i % 4));
    return sum;
}

// An sfnt file of the tables in order, each padded to four bytes, with their
// checksums (head's adjustment field counted as zero, as the format says).
Bytes sfnt(std::uint32_t version, const std::vector<Table>& tables) {
    Bytes out(12 + 16 * tables.size(), 0);
    put32(out, 0, version);
    out[4] = 0;
    out[5] = static_cast<unsigned char>(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::size_t record = 12 + 16 * i;
        for (int k = 0; k < 4; ++k) out[record + k] = static_cast<unsigned char>(tables[i].tag[k]);
        Bytes counted = tables[i].data;
        if (tables[i].tag == "head" && counted.size() >= 12) put32(counted, 8, 0);
        put32(out, record + 4, sum32(counted));
        put32(out, record + 8, static_cast<std::uint32_t>(out.size()));
        put32(out, record + 12, static_cast<std::uint32_t>(tables[i].data.size()));
        out.insert(out.end(), tables[i].data.begin(), tables[i].data.end());
        out.resize((out.size() + 3) / 4 * 4, 0);
    }
    return out;
}

constexpr std::uint32_t OTTO = 0x4F54544F;
constexpr std::uint32_t TRUETYPE = 0x00010000;

Bytes filled(std::size_t size, unsigned char value = 7) { return Bytes(size, value); }

Bytes hhea(unsigned metrics) {
    Bytes data = filled(36);
    data[34] = static_cast<unsigned char>(metrics >> 8);
    data[35] = static_cast<unsigned char>(metrics);
    return data;
}

Bytes cmap(unsigned subtables, std::size_t size) {
    Bytes data = filled(size, 0);
    data[3] = static_cast<unsigned char>(subtables);
    return data;
}

// The smallest outline font the check accepts: CFF outlines, two glyph metrics.
std::vector<Table> cff_font() {
    return {{"CFF ", filled(40)}, {"cmap", cmap(1, 12)}, {"head", filled(54)},
            {"hhea", hhea(2)},    {"hmtx", filled(8)},   {"maxp", filled(6)}};
}

std::vector<Table> without(std::vector<Table> tables, const std::string& tag) {
    std::erase_if(tables, [&](const Table& t) { return t.tag == tag; });
    return tables;
}

std::vector<Table> with(std::vector<Table> tables, const Table& table) {
    for (Table& t : tables)
        if (t.tag == table.tag) t = table;
    return tables;
}

TEST(HudFontCheck, SmallFontsTableByTable) {
    std::vector<Table> glyf_font = without(cff_font(), "CFF ");
    glyf_font.push_back({"glyf", filled(16)});
    std::vector<Table> truetype_font = glyf_font;
    truetype_font.push_back({"loca", filled(8)});
    struct Case {
        const char* what;
        Bytes font;
        bool sound;
    };
    const Case cases[] = {
        {"CFF outlines", sfnt(OTTO, cff_font()), true},
        {"TrueType outlines", sfnt(TRUETYPE, truetype_font), true},
        {"glyf without loca", sfnt(TRUETYPE, glyf_font), false},
        {"no outlines at all", sfnt(OTTO, without(cff_font(), "CFF ")), false},
        {"no cmap", sfnt(OTTO, without(cff_font(), "cmap")), false},
        {"no head", sfnt(OTTO, without(cff_font(), "head")), false},
        {"no hhea", sfnt(OTTO, without(cff_font(), "hhea")), false},
        {"no hmtx", sfnt(OTTO, without(cff_font(), "hmtx")), false},
        {"no maxp is allowed", sfnt(OTTO, without(cff_font(), "maxp")), true},
        {"head too short", sfnt(OTTO, with(cff_font(), {"head", filled(53)})), false},
        {"hhea too short", sfnt(OTTO, with(cff_font(), {"hhea", filled(35)})), false},
        {"maxp too short", sfnt(OTTO, with(cff_font(), {"maxp", filled(5)})), false},
        {"hmtx shorter than hhea's metrics", sfnt(OTTO, with(cff_font(), {"hmtx", filled(7)})), false},
        {"no metrics", sfnt(OTTO, with(cff_font(), {"hhea", hhea(0)})), false},
        {"cmap records past the table", sfnt(OTTO, with(cff_font(), {"cmap", cmap(2, 12)})), false},
        {"a collection", sfnt(0x74746366, cff_font()), false},
        {"not a font", sfnt(0x12345678, cff_font()), false},
        {"no tables", sfnt(OTTO, {}), false},
        {"empty", Bytes{}, false},
        {"eleven bytes", Bytes(11, 0), false},
    };
    for (const Case& c : cases) {
        std::optional<std::string> fault = font_fault(c.font);
        EXPECT_EQ(!fault, c.sound) << c.what << ": " << fault.value_or("sound");
        if (fault) {
            EXPECT_EQ(fault->find('\n'), std::string::npos) << c.what;
        }
    }
}

TEST(HudFontCheck, DirectoryDamage) {
    const Bytes good = sfnt(OTTO, cff_font());
    ASSERT_FALSE(font_fault(good));
    struct Case {
        const char* what;
        std::size_t at;  // byte changed
        unsigned char value;
    };
    const Case cases[] = {
        {"table count past the directory", 5, 200},
        {"first table's offset far out", 12 + 8, 0x7f},
        {"first table's length far out", 12 + 12, 0x7f},
        {"a checksum", 12 + 16 * 1 + 7, 0x55},
        {"the last table's length one past the file", 12 + 16 * 5 + 15, 9},
    };
    for (const Case& c : cases) {
        Bytes damaged = good;
        damaged[c.at] = c.value;
        ASSERT_NE(damaged, good) << c.what;
        EXPECT_TRUE(font_fault(damaged)) << c.what;
    }
}

class HudFontFile : public TempDirTest {
protected:
    Bytes game_font() {
        std::string bytes = read_file(KELVARO_SOURCE_DIR "/assets/fonts/MorvikSans-Bold.ttf");
        return Bytes(bytes.begin(), bytes.end());
    }
};

TEST_F(HudFontFile, TheGamesOwnFontIsSound) {
    const Bytes font = game_font();
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(font_fault(font), std::nullopt);
}

// Each of these crashed or confused raylib's reader before the check existed.
TEST_F(HudFontFile, DamagedCopiesOfTheGamesFontAreRefused) {
    const Bytes font = game_font();
    auto cut = [&](std::size_t size) { return Bytes(font.begin(), font.begin() + size); };
    auto changed = [&](std::size_t at, unsigned char value) {
        Bytes copy = font;
        copy[at] = value;
        return copy;
    };
    struct Case {
        const char* what;
        Bytes font;
    };
    const Case cases[] = {
        {"cut at 200 bytes", cut(200)},
        {"cut at half", cut(font.size() / 2)},
        {"cut by one byte", cut(font.size() - 1)},
        {"the first table's offset pushed out", changed(12 + 8, 0x7f)},
        {"one byte inside a table", changed(font.size() / 2, static_cast<unsigned char>(font[font.size() / 2] ^ 1))},
    };
    for (const Case& c : cases) EXPECT_TRUE(font_fault(c.font)) << c.what;
}

} // namespace
