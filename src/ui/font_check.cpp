#include "ui/font_check.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::uint32_t TRUETYPE = 0x00010000;
constexpr std::uint32_t APPLE_TRUETYPE = 0x74727565;  // 'true'
constexpr std::uint32_t OPENTYPE_CFF = 0x4F54544F;    // 'OTTO'
constexpr std::uint32_t COLLECTION = 0x74746366;      // 'ttcf'
constexpr std::size_t HEADER = 12;
constexpr std::size_t RECORD = 16;
constexpr std::size_t HEAD_ADJUSTMENT = 8;  // head's whole-file checksum field, left out of its own sum

std::uint32_t u16(std::span<const unsigned char> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | b[at + 1];
}

std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return (u16(b, at) << 16) | u16(b, at + 2);
}

struct Entry {
    std::string_view tag;
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The table's checksum: its big-endian 32-bit words summed, the last one padded
// with zeros (also where the file itself ends), head's adjustment counted as zero.
std::uint32_t checksum(std::span<const unsigned char> bytes, const Entry& table) {
    const bool head = table.tag == "head";
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.length; ++i) {
        if (head && i >= HEAD_ADJUSTMENT && i < HEAD_ADJUSTMENT + 4) continue;
        sum += std::uint32_t{bytes[table.offset + i]} << (24 - 8 * (i % 4));
    }
    return sum;
}

// The fixed fields raylib's reader takes from each table it needs, by the table's least length.
struct Need {
    std::string_view tag;
    std::size_t length;
};
constexpr std::array<Need, 4> NEEDED{{{"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 4}}};
constexpr std::size_t MAXP_LENGTH = 6;  // optional, but its glyph count is read when present
constexpr std::size_t HHEA_METRICS = 34;
constexpr std::size_t CMAP_RECORDS = 2;
constexpr std::size_t CMAP_RECORD = 8;

class Directory {
public:
    explicit Directory(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::optional<std::string> fault() {
        if (bytes_.size() < HEADER) return "too short for a font";
        const std::uint32_t version = u32(bytes_, 0);
        if (version == COLLECTION) return "a font collection, not a single font";
        if (version != TRUETYPE && version != APPLE_TRUETYPE && version != OPENTYPE_CFF)
            return "not a TrueType or OpenType font";
        count_ = u16(bytes_, 4);
        if (count_ == 0) return "no tables";
        if (HEADER + RECORD * count_ > bytes_.size()) return "the table directory runs past the end of the file";
        for (std::size_t i = 0; i < count_; ++i)
            if (auto fault = table_fault(i)) return fault;
        return needed_fault();
    }

private:
    Entry entry(std::size_t i) const {
        const std::size_t at = HEADER + RECORD * i;
        return {std::string_view(reinterpret_cast<const char*>(bytes_.data() + at), 4), u32(bytes_, at + 8),
                u32(bytes_, at + 12)};
    }

    std::optional<std::string> table_fault(std::size_t i) const {
        const Entry table = entry(i);
        // Offsets and lengths are 32-bit, so their sum cannot wrap a 64-bit size_t.
        if (table.offset + table.length > bytes_.size())
            return "table " + std::string(table.tag) + " lies outside the file";
        if (checksum(bytes_, table) != u32(bytes_, HEADER + RECORD * i + 4))
            return "table " + std::string(table.tag) + " fails its checksum";
        return std::nullopt;
    }

    // The first entry with the tag, as the reader takes it.
    std::optional<Entry> find(std::string_view tag) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (entry(i).tag == tag) return entry(i);
        return std::nullopt;
    }

    std::optional<std::string> needed_fault() const {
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
        const Entry hhea = *find("hhea");
        const Entry hmtx = *find("hmtx");
        const std::size_t metrics = u16(bytes_, hhea.offset + HHEA_METRICS);
        if (metrics == 0 || hmtx.length < 4 * metrics) return "table hmtx is shorter than hhea says";
        const Entry cmap = *find("cmap");
        if (cmap.length < 4 + CMAP_RECORD * u16(bytes_, cmap.offset + CMAP_RECORDS))
            return "table cmap is shorter than its encoding records";
        return std::nullopt;
    }

    std::span<const unsigned char> bytes_;
    std::size_t count_ = 0;
};

} // namespace

std::optional<std::string> font_fault(std::span<const unsigned char> bytes) { return Directory(bytes).fault(); }
