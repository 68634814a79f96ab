/*
 * Checks glyf outlines by adding up what reading them would cost. fault() must pass first, because
 * data_of() relies on loca's offsets being in order and inside glyf. glyph_fault() takes the box
 * from the glyph's header and starts walk(), which hands the data to simple() or composite();
 * composite() calls walk() again for each component. The costs found stay in walks_ between calls,
 * so glyphs that share components do not read them twice.
 */
#include "ui/font_glyf.hpp"

#include <algorithm>

namespace {

constexpr std::uint64_t HEADER = 10;  // contours, then the box
constexpr int MAX_COMPONENT_DEPTH = 16;
// Depth alone does not bound the work: if each glyph names the next one twice, ten levels make
// 1023 visits and an eleventh makes 2047, which is refused.
constexpr std::uint64_t MAX_GLYPH_VISITS = 1024;

// Point flags.
constexpr std::uint32_t ON_CURVE = 0x01;
constexpr std::uint32_t X_SHORT = 0x02;
constexpr std::uint32_t Y_SHORT = 0x04;
constexpr std::uint32_t REPEAT = 0x08;
constexpr std::uint32_t X_SAME = 0x10;
constexpr std::uint32_t Y_SAME = 0x20;

// Component flags.
constexpr std::uint32_t ARGS_ARE_WORDS = 0x01;
constexpr std::uint32_t ARGS_ARE_XY = 0x02;
constexpr std::uint32_t HAS_SCALE = 0x08;
constexpr std::uint32_t MORE_COMPONENTS = 0x20;
constexpr std::uint32_t HAS_XY_SCALE = 0x40;
constexpr std::uint32_t HAS_TWO_BY_TWO = 0x80;

std::string too_many_points() { return "its outline has more than " + std::to_string(MAX_GLYPH_POINTS) + " points"; }

} // namespace

// walks_ gets one slot for each glyph, so a glyph number must be below glyphs_ before it is used
// as an index.
TrueTypeOutlines::TrueTypeOutlines(FontBytes loca, FontBytes glyf, bool long_offsets, std::uint32_t glyphs)
    : loca_(loca), glyf_(glyf), long_offsets_(long_offsets), glyphs_(glyphs), walks_(glyphs) {}

std::optional<std::string> TrueTypeOutlines::fault() {
    const std::uint64_t entry = long_offsets_ ? 4 : 2;
    // A glyph ends where the next one starts, so the last needs one offset more: 100 glyphs take
    // 404 bytes with long offsets, 202 with short ones.
    if (!loca_.holds(0, (std::uint64_t{glyphs_} + 1) * entry))
        return "table loca holds fewer offsets than the font's " + std::to_string(glyphs_) + " glyphs and one more";
    std::uint64_t previous = 0;
    for (std::uint64_t i = 0; i <= glyphs_; ++i) {
        const std::uint64_t offset = long_offsets_ ? loca_.u32(4 * i) : 2 * std::uint64_t{loca_.u16(2 * i)};
        // Short offsets are stored halved, hence the doubling above. Equal neighbours are allowed
        // and mean an empty glyph; a falling pair would make the length in data_of() wrap.
        if (offset < previous || offset > glyf_.size())
            return "loca's offset of glyph " + std::to_string(i) + " is out of order or past the end of table glyf";
        previous = offset;
    }
    return std::nullopt;
}

FontBytes TrueTypeOutlines::data_of(std::uint32_t glyph) {
    const auto offset = [this](std::uint64_t i) {
        return long_offsets_ ? std::uint64_t{loca_.u32(4 * i)} : 2 * std::uint64_t{loca_.u16(2 * i)};
    };
    const std::uint64_t start = offset(glyph);
    return glyf_.part(start, offset(glyph + 1) - start);
}

std::optional<std::string> TrueTypeOutlines::glyph_fault(std::uint32_t glyph, GlyphBox& box) {
    FontBytes data = data_of(glyph);
    box = {};
    if (data.size() == 0) return std::nullopt;  // no outline, as for a space
    if (data.size() < HEADER) return "its data is shorter than a glyph header";
    // This is the box the header claims; the points are not measured against it.
    box = {data.s16(2), data.s16(4), data.s16(6), data.s16(8)};
    if (box.x0 > box.x1 || box.y0 > box.y1) return "its box is the wrong way round";
    Cost cost;
    return walk(glyph, 0, cost);
}

// The reader's own recursion, memoised: each glyph is read once however often
// components name it, and the cost of its outline is added up from its parts.
std::optional<std::string> TrueTypeOutlines::walk(std::uint32_t glyph, int depth, Cost& cost) {
    // Component numbers come from the font, so this test must stand before walks_ is indexed.
    if (glyph >= glyphs_)
        return "a component is glyph " + std::to_string(glyph) + ", past the font's " + std::to_string(glyphs_);
    const std::string too_deep = "its components nest more than " + std::to_string(MAX_COMPONENT_DEPTH) + " deep";
    if (depth >= MAX_COMPONENT_DEPTH) return too_deep;
    Walk& walked = walks_[glyph];
    if (walked.cost) {
        cost = *walked.cost;
        // The stored cost was found at another depth. A glyph of height 3 is fine from depth 0,
        // but met again at depth 14 it would reach 17 levels.
        if (depth + cost.height > MAX_COMPONENT_DEPTH) return too_deep;
        return std::nullopt;
    }
    // The mark is set only while the glyph's own components are being read, so meeting it means a
    // cycle, such as 5 to 7 to 5.
    if (walked.busy) return "its components lead back to glyph " + std::to_string(glyph);
    FontBytes data = data_of(glyph);
    // A glyph counts itself as one visit and one level. With no data or zero contours that remains
    // its whole cost.
    Cost own{0, 1, 1};
    if (data.size() > 0) {
        if (data.size() < HEADER) return "glyph " + std::to_string(glyph) + "'s data is shorter than a glyph header";
        const std::int32_t contours = data.s16(0);
        walked.busy = true;
        std::optional<std::string> fault = contours > 0   ? simple(data, contours, own)
                                           : contours < 0 ? composite(data, depth, own)
                                                          : std::nullopt;
        walked.busy = false;
        if (fault) return fault;
    }
    // Only a success is stored. A failed glyph is walked afresh next time, since its fault may
    // depend on the depth it was reached at.
    walked.cost = own;
    cost = own;
    return std::nullopt;
}

// Contour ends, instructions, then flags (with repeats), x and y: all inside
// the glyph's data. The reader allocates points and two more per contour.
std::optional<std::string> TrueTypeOutlines::simple(FontBytes& data, std::int32_t contours, Cost& cost) const {
    // Starting at -1 lets the first contour end at point 0. The ends must rise strictly, so each
    // contour has at least one point.
    std::int64_t last_end = -1;
    std::vector<std::uint32_t> ends;
    for (std::int32_t j = 0; j < contours; ++j) {
        const std::uint32_t end = data.u16(HEADER + 2 * std::uint64_t(j));
        if (std::int64_t{end} <= last_end) return "its contours' ends are out of order";
        last_end = end;
        ends.push_back(end);
    }
    const std::uint64_t points = static_cast<std::uint64_t>(last_end) + 1;
    // Ends 3 and 7 make 8 points and a cost of 8 + 2 * 2 = 12. The limit is tested before the
    // flags are allocated.
    cost.points = points + 2 * static_cast<std::uint64_t>(contours);
    if (cost.points > MAX_GLYPH_POINTS) return too_many_points();
    std::uint64_t at = HEADER + 2 * std::uint64_t(contours);
    at += 2 + std::uint64_t{data.u16(at)};  // the instructions, which the reader skips
    std::vector<std::uint32_t> flags(points);
    for (std::uint64_t i = 0, repeat = 0; i < points; ++i) {
        if (repeat > 0) {
            // The first point finds repeat at 0, so i - 1 stays in range. A flag with a repeat
            // count of 3 covers four points, and repeats beyond the last point are dropped.
            flags[i] = flags[i - 1];
            --repeat;
            continue;
        }
        flags[i] = data.u8(at++);
        if (flags[i] & REPEAT) repeat = data.u8(at++);
    }
    // Coordinates are only measured, not read: one byte if short, none if the same as before, else
    // two. The short bit is tested first because with it the other bit gives the sign.
    for (const std::uint32_t flag : flags) at += (flag & X_SHORT) ? 1 : (flag & X_SAME) ? 0 : 2;
    for (const std::uint32_t flag : flags) at += (flag & Y_SHORT) ? 1 : (flag & Y_SAME) ? 0 : 2;
    if (!data.ok() || !data.holds(0, at)) return "its points run past its glyph data";
    // The reader looks one point past a contour that starts off the curve.
    std::uint64_t start = 0;
    for (const std::uint32_t end : ends) {
        // Ends 3 and 4 make point 4 a contour by itself; off the curve, it has no further point of
        // its own to look at.
        if (end == start && !(flags[start] & ON_CURVE)) return "it has a contour of a single off-curve point";
        start = std::uint64_t{end} + 1;
    }
    return std::nullopt;
}

// Components placed by x and y offsets (the reader cannot place them by
// matching points), each with its optional scale or matrix.
std::optional<std::string> TrueTypeOutlines::composite(FontBytes& data, int depth, Cost& cost) {
    std::uint64_t at = HEADER;
    for (bool more = true; more;) {
        const std::uint32_t flags = data.u16(at);
        const std::uint32_t component = data.u16(at + 2);
        // Flags and glyph number take 4 bytes, then come the arguments and at most one transform.
        // Word arguments with a two by two matrix make 4 + 4 + 8 = 16.
        at += 4 + ((flags & ARGS_ARE_WORDS) ? 4 : 2);
        if (flags & HAS_SCALE) at += 2;
        else if (flags & HAS_XY_SCALE) at += 4;
        else if (flags & HAS_TWO_BY_TWO) at += 8;
        // Tested before the component is followed, so a number read from outside the data is not
        // used. Each round moves at least 6 bytes on, so the data's length also ends the loop.
        if (!data.ok() || !data.holds(0, at)) return "its components run past its glyph data";
        if (!(flags & ARGS_ARE_XY)) return "a component is placed by matching points, which the reader cannot do";
        Cost part;
        if (std::optional<std::string> fault = walk(component, depth + 1, part)) return fault;
        // A component named twice is added twice, though walk() reads it once. Both limits are
        // tested after each part, which keeps the sums small.
        cost.points += part.points;
        cost.visits += part.visits;
        cost.height = std::max(cost.height, part.height + 1);
        if (cost.points > MAX_GLYPH_POINTS) return too_many_points();
        if (cost.visits > MAX_GLYPH_VISITS)
            return "its components are read more than " + std::to_string(MAX_GLYPH_VISITS) + " times";
        more = flags & MORE_COMPONENTS;
    }
    return std::nullopt;
}
