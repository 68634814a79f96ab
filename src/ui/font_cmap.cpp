/*
 * Picks one Unicode subtable out of the cmap table and looks codepoints up in it. fault() goes
 * first: it sets map_ and format_, which the lookups start from, and refuses the formats they do
 * not handle. glyph() then answers formats 0 and 6 itself and hands 4 to format4() and 12 and 13
 * to format12(). Reads are mostly not tested one by one; ok() is asked after a group of them, and
 * a failed lookup gives no glyph.
 */
#include "ui/font_cmap.hpp"

namespace {

constexpr std::uint32_t PLATFORM_UNICODE = 0;
constexpr std::uint32_t PLATFORM_MICROSOFT = 3;
constexpr std::uint32_t MICROSOFT_BMP = 1;
constexpr std::uint32_t MICROSOFT_FULL = 10;
constexpr std::uint64_t GROUPS = 16;  // a format 12 or 13 subtable's groups start here, 12 bytes each
constexpr std::uint64_t GROUP = 12;

} // namespace

std::optional<std::string> CharacterMap::fault() {
    const std::uint32_t records = cmap_.u16(2);
    bool chosen = false;
    // The reader takes the last Unicode subtable it meets.
    for (std::uint32_t i = 0; i < records; ++i) {
        const std::uint64_t record = 4 + 8 * std::uint64_t{i};
        const std::uint32_t platform = cmap_.u16(record);
        const std::uint32_t encoding = cmap_.u16(record + 2);
        if (platform == PLATFORM_UNICODE ||
            (platform == PLATFORM_MICROSOFT && (encoding == MICROSOFT_BMP || encoding == MICROSOFT_FULL))) {
            map_ = cmap_.u32(record + 4);
            chosen = true;
        }
    }
    if (!cmap_.ok()) return "table cmap is shorter than its encoding records";
    if (!chosen) return "table cmap has no Unicode subtable";
    format_ = cmap_.u16(map_);
    if (!cmap_.ok()) return "the cmap subtable lies outside table cmap";
    switch (format_) {
        case 0:
        case 4:
        case 6: return std::nullopt;
        case 12:
        case 13:
            // The 32-bit group count is widened before it is multiplied, so a huge one cannot wrap
            // to a small size. Three groups need 16 + 36 = 52 bytes. The ok() after it covers the
            // read of the count itself.
            if (!cmap_.holds(map_, GROUPS + GROUP * std::uint64_t{cmap_.u32(map_ + 12)}) || !cmap_.ok())
                return "the groups of the cmap subtable run past table cmap";
            return std::nullopt;
        default: return "the cmap subtable is of format " + std::to_string(format_) + ", which the reader cannot read";
    }
}

std::optional<std::uint32_t> CharacterMap::glyph(std::uint32_t codepoint) {
    FontBytes cmap = cmap_;  // marks only this lookup
    std::uint32_t glyph = 0;
    switch (format_) {
        case 0: {
            // The length includes 6 header bytes, so 262 covers codepoints 0 to 255. It is signed
            // so that a length below 6 matches nothing.
            const std::int64_t bytes = cmap.u16(map_ + 2);
            if (std::int64_t{codepoint} < bytes - 6) glyph = cmap.u8(map_ + 6 + std::uint64_t{codepoint});
            break;
        }
        case 6: {
            const std::uint32_t first = cmap.u16(map_ + 6);
            const std::uint32_t count = cmap.u16(map_ + 8);
            if (codepoint >= first && codepoint < first + count)
                glyph = cmap.u16(map_ + 10 + 2 * std::uint64_t{codepoint - first});
            break;
        }
        case 4: glyph = format4(cmap, codepoint); break;
        default: glyph = format12(cmap, codepoint); break;
    }
    if (!cmap.ok()) return std::nullopt;
    return glyph;
}

// The reader's binary search over the segments: it starts and steps by the
// subtable's searchRange, entrySelector and rangeShift, whatever they say.
std::uint32_t CharacterMap::format4(FontBytes& cmap, std::uint32_t codepoint) const {
    const std::uint64_t segments = cmap.u16(map_ + 6) >> 1;
    std::uint64_t range = cmap.u16(map_ + 8) >> 1;
    std::uint32_t selector = cmap.u16(map_ + 10);
    const std::uint64_t shift = cmap.u16(map_ + 12) >> 1;
    if (codepoint > 0xffff) return 0;
    const std::uint64_t ends = map_ + 14;
    std::uint64_t search = ends;
    if (codepoint >= cmap.u16(search + shift * 2)) search += shift * 2;
    // One entry back, so that each probe lies range entries ahead; the 2 is added again after the
    // loop. With ends 10, 20, 30, 40, 65535, range 4, selector 2 and shift 1, codepoint 25 starts
    // at entry 1, steps back to 0, fails against 30, passes 20 and ends on item 2, whose end is
    // 30.
    search -= 2;
    for (; selector > 0 && cmap.ok(); --selector) {
        range >>= 1;
        if (codepoint > cmap.u16(search + range * 2)) search += range * 2;
    }
    search += 2;
    const std::uint64_t item = static_cast<std::uint16_t>((search - ends) >> 1);
    const std::uint32_t start = cmap.u16(ends + segments * 2 + 2 + 2 * item);
    const std::uint32_t last = cmap.u16(ends + 2 * item);
    // Odd header fields can steer the search to the wrong segment, so both of its ends are tested.
    if (codepoint < start || codepoint > last) return 0;
    const std::uint64_t offset_at = ends + segments * 6 + 2 + 2 * item;
    const std::uint32_t offset = cmap.u16(offset_at);
    // The sum is taken modulo 65536: codepoint 65 with a delta of -29 gives glyph 36.
    if (offset == 0) return static_cast<std::uint16_t>(codepoint + cmap.s16(ends + segments * 4 + 2 + 2 * item));
    // The offset counts from its own place in the table, so offset 10 and the segment's third
    // codepoint read at offset_at + 14.
    return cmap.u16(offset + 2 * std::uint64_t{codepoint - start} + offset_at);
}

// Groups of consecutive codepoints; a format 13 group maps them all to one glyph.
std::uint32_t CharacterMap::format12(FontBytes& cmap, std::uint32_t codepoint) const {
    std::int64_t low = 0;
    // A count of 2^31 or more turns negative here, and the loop finds nothing.
    std::int64_t high = static_cast<std::int32_t>(cmap.u32(map_ + 12));  // as the reader counts them
    while (low < high && cmap.ok()) {
        const std::int64_t mid = low + ((high - low) >> 1);
        const std::uint64_t group = map_ + GROUPS + GROUP * static_cast<std::uint64_t>(mid);
        const std::uint32_t first = cmap.u32(group);
        const std::uint32_t last = cmap.u32(group + 4);
        if (codepoint < first) high = mid;
        else if (codepoint > last) low = mid + 1;
        else {
            // For a group from 32 with start 3, codepoint 65 gives 36 in format 12 and 3 in format
            // 13.
            const std::uint32_t start = cmap.u32(group + 8);
            return format_ == 12 ? start + (codepoint - first) : start;
        }
    }
    return 0;
}
