#include "ui/font_check.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string_view>

#include "ui/font_bytes.hpp"
#include "ui/font_cff.hpp"
#include "ui/font_cmap.hpp"
#include "ui/font_glyf.hpp"

namespace {

constexpr std::uint32_t TRUETYPE = 0x00010000;
constexpr std::uint32_t APPLE_TRUETYPE = 0x74727565;  // 'true'
constexpr std::uint32_t OPENTYPE_CFF = 0x4F54544F;    // 'OTTO'
constexpr std::uint32_t COLLECTION = 0x74746366;      // 'ttcf'
constexpr std::size_t HEADER = 12;
constexpr std::size_t RECORD = 16;
constexpr std::size_t HEAD_ADJUSTMENT = 8;  // head's whole-file checksum field, left out of its own sum

// Fields the reader takes at fixed places.
constexpr std::uint64_t HHEA_ASCENT = 4;
constexpr std::uint64_t HHEA_DESCENT = 6;
constexpr std::uint64_t HHEA_METRICS = 34;
constexpr std::uint64_t HEAD_LOCA_FORMAT = 50;
constexpr std::uint64_t MAXP_GLYPHS = 4;
constexpr std::uint32_t GLYPHS_WITHOUT_MAXP = 0xffff;  // what the reader assumes

// The tag is a view of four bytes in the font data itself, so an Entry must not outlive those
// bytes.
struct Entry {
    std::string_view tag;
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The tables the reader needs, by the least length its fixed fields take.
struct Need {
    std::string_view tag;
    std::size_t length;
};
constexpr std::array<Need, 4> NEEDED{{{"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 4}}};
constexpr std::size_t MAXP_LENGTH = 6;  // optional, but its glyph count is read when present

std::string codepoint_name(std::uint32_t codepoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
    return text;
}

class FontCheck {
public:
    FontCheck(std::span<const unsigned char> bytes, std::span<const int> codepoints)
        : bytes_(bytes), file_(bytes), codepoints_(codepoints) {}

    std::optional<std::string> fault() {
        if (auto fault = directory_fault()) return fault;
        if (auto fault = tables_fault()) return fault;
        CharacterMap cmap(table("cmap"));
        if (auto fault = cmap.fault()) return fault;
        // The reader takes glyf outlines whenever there is a glyf table, else CFF ones.
        if (find("glyf")) {
            const std::uint32_t loca_format = table("head").u16(HEAD_LOCA_FORMAT);
            if (loca_format > 1) return "head's loca format " + std::to_string(loca_format) + " is not one the reader knows";
            TrueTypeOutlines outlines(table("loca"), table("glyf"), loca_format == 1, glyph_count());
            if (auto fault = outlines.fault()) return fault;
            return glyphs_fault(cmap, glyph_count(), outlines);
        }
        CffOutlines outlines(table("CFF "));
        if (auto fault = outlines.fault()) return fault;
        return glyphs_fault(cmap, outlines.glyphs(), outlines);
    }

private:
    std::uint32_t u16(std::size_t at) { return file_.u16(at); }
    std::uint32_t u32(std::size_t at) { return file_.u32(at); }

    Entry entry(std::size_t i) {
        const std::size_t at = HEADER + RECORD * i;
        return {std::string_view(reinterpret_cast<const char*>(bytes_.data() + at), 4), u32(at + 8), u32(at + 12)};
    }

    // The first entry with the tag, as the reader takes it.
    std::optional<Entry> find(std::string_view tag) {
        for (std::size_t i = 0; i < count_; ++i)
            if (entry(i).tag == tag) return entry(i);
        return std::nullopt;
    }

    FontBytes table(std::string_view tag) {
        const Entry found = find(tag).value_or(Entry{});
        return file_.part(found.offset, found.length);
    }

    std::uint32_t glyph_count() {
        const std::optional<Entry> maxp = find("maxp");
        return maxp ? table("maxp").u16(MAXP_GLYPHS) : GLYPHS_WITHOUT_MAXP;
    }

    // The table's checksum: its big-endian 32-bit words summed, the last one padded
    // with zeros (also where the file itself ends), head's adjustment counted as zero.
    std::uint32_t checksum(const Entry& table) const {
        const bool head = table.tag == "head";
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < table.length; ++i) {
            if (head && i >= HEAD_ADJUSTMENT && i < HEAD_ADJUSTMENT + 4) continue;
            sum += std::uint32_t{bytes_[table.offset + i]} << (24 - 8 * (i % 4));
        }
        return sum;
    }

    std::optional<std::string> directory_fault() {
        if (bytes_.size() < HEADER) return "too short for a font";
        const std::uint32_t version = u32(0);
        if (version == COLLECTION) return "a font collection, not a single font";
        if (version != TRUETYPE && version != APPLE_TRUETYPE && version != OPENTYPE_CFF)
            return "not a TrueType or OpenType font";
        count_ = u16(4);
        if (count_ == 0) return "no tables";
        const std::size_t directory_end = HEADER + RECORD * count_;
        if (directory_end > bytes_.size()) return "the table directory runs past the end of the file";
        for (std::size_t i = 0; i < count_; ++i) {
            const Entry table = entry(i);
            // Offsets and lengths are 32-bit, so their sum cannot wrap a 64-bit size_t. A
            // table over the directory could also pass for one the reader finds missing.
            if (table.offset < directory_end || table.offset + table.length > bytes_.size())
                return "table " + std::string(table.tag) + " lies outside the file's tables";
            if (checksum(table) != u32(HEADER + RECORD * i + 4))
                return "table " + std::string(table.tag) + " fails its checksum";
        }
        return std::nullopt;
    }

    std::optional<std::string> tables_fault() {
        for (const Need& need : NEEDED) {
            std::optional<Entry> table = find(need.tag);
            if (!table) return "no " + std::string(need.tag) + " table";
            if (table->length < need.length) return "table " + std::string(need.tag) + " is too short";
        }
        const bool glyf = find("glyf").has_value();
        if (glyf && !find("loca")) return "glyf outlines without a loca table";
        if (!glyf && !find("CFF ")) return "no glyf or CFF outlines";
        if (std::optional<Entry> maxp = find("maxp"); maxp && maxp->length < MAXP_LENGTH)
            return "table maxp is too short";
        FontBytes hhea = table("hhea");
        height_ = hhea.s16(HHEA_ASCENT) - hhea.s16(HHEA_DESCENT);
        if (height_ <= 0) return "hhea's ascent is not above its descent";
        metrics_ = hhea.u16(HHEA_METRICS);
        if (metrics_ == 0 || table("hmtx").size() < 4 * metrics_) return "table hmtx is shorter than hhea says";
        return std::nullopt;
    }

    // Every glyph the game's codepoints lead to, each checked once.
    template <class Outlines>
    std::optional<std::string> glyphs_fault(CharacterMap& cmap, std::uint32_t glyphs, Outlines& outlines) {
        std::set<std::uint32_t> checked;
        for (const int asked : codepoints_) {
            const auto codepoint = static_cast<std::uint32_t>(asked);
            const std::optional<std::uint32_t> found = cmap.glyph(codepoint);
            if (!found) return "the cmap lookup of " + codepoint_name(codepoint) + " runs past table cmap";
            if (static_cast<std::int32_t>(*found) <= 0) continue;  // not in the font: the reader skips it
            const std::uint32_t glyph = *found;
            const std::string name = "glyph " + std::to_string(glyph) + " (" + codepoint_name(codepoint) + ")";
            if (glyph >= glyphs) return name + " is past the font's " + std::to_string(glyphs) + " glyphs";
            if (!checked.insert(glyph).second) continue;
            if (auto fault = metrics_fault(glyph)) return name + ": " + *fault;
            GlyphBox box;
            if (auto fault = outlines.glyph_fault(glyph, box)) return name + ": " + *fault;
            const std::int64_t width = std::int64_t{box.x1} - box.x0, tall = std::int64_t{box.y1} - box.y0;
            if (width > MAX_GLYPH_HEIGHTS * height_ || tall > MAX_GLYPH_HEIGHTS * height_)
                return name + " is " + std::to_string(width) + " x " + std::to_string(tall) + " units, more than " +
                       std::to_string(MAX_GLYPH_HEIGHTS) + " times the font's height of " + std::to_string(height_);
        }
        if (checked.empty()) return "none of the game's characters is in the font";
        return std::nullopt;
    }

    // Glyphs past hhea's long metrics take their side bearing from the short ones that follow.
    std::optional<std::string> metrics_fault(std::uint32_t glyph) {
        if (glyph < metrics_ || table("hmtx").holds(0, 4 * std::uint64_t{metrics_} + 2 * (std::uint64_t{glyph} - metrics_) + 2))
            return std::nullopt;
        return "table hmtx holds no metrics for it";
    }

    std::span<const unsigned char> bytes_;
    FontBytes file_;
    std::span<const int> codepoints_;
    std::size_t count_ = 0;
    std::int64_t height_ = 0;     // ascent - descent: the reader scales the glyphs by it
    std::uint64_t metrics_ = 0;   // hhea's long horizontal metrics
};

} // namespace

std::optional<std::string> font_fault(std::span<const unsigned char> bytes, std::span<const int> codepoints) {
    return FontCheck(bytes, codepoints).fault();
}
