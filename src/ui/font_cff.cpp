/*
 * Checks that a CFF table can be walked without leaving it, then runs single glyph programs to
 * find their bounding boxes. The table check follows the chain of INDEXes, reads the offsets in
 * the Top DICT and keeps the INDEXes of charstrings and subroutines as members. A glyph run relies
 * on those members without checking them again, so fault() has to come first and return nothing,
 * and the glyph number has to be below the charstring count. Each check returns the reason as
 * text, or nothing when it passes.
 */
#include "ui/font_cff.hpp"

#include <cmath>

namespace {

// DICT operators the reader looks up; escaped ones carry 0x100.
constexpr std::uint32_t CHARSTRINGS = 17;
constexpr std::uint32_t PRIVATE = 18;
constexpr std::uint32_t SUBRS = 19;
constexpr std::uint32_t ESCAPE = 12;
// The bytes 12 and 6 become 0x106, which cannot collide with a one-byte operator, as those are all
// below 28.
constexpr std::uint32_t CHARSTRING_TYPE = 0x100 | 6;
constexpr std::uint32_t FD_ARRAY = 0x100 | 36;
constexpr std::uint32_t FD_SELECT = 0x100 | 37;

// The outline interpreter's limits: the reader's own stack and call depth,
// and a step budget far above a real glyph's (a few hundred).
constexpr int STACK = 48;
constexpr int MAX_CALL_DEPTH = 10;
// Numbers count as steps as well as operators, inside subroutines too. The call depth alone would
// not bound the work, because nested subroutines can each call the next many times.
constexpr std::uint64_t MAX_STEPS = 65536;
constexpr float MAX_COORDINATE = 32767.0f;  // the reader keeps points in 16 bits

std::string count_of(std::uint64_t bytes) { return std::to_string(bytes) + "-byte"; }

// A DICT operand as the reader takes it: integers in its unsigned form (so a
// negative offset is a huge one), real numbers skipped.
struct Operand {
    // A value of -1 is kept as 4294967295, so a negative offset fails the plain "beyond the table"
    // comparisons without a sign test.
    bool integer = true;
    std::uint32_t value = 0;
};

// Reads one DICT entry from `at` (advanced past it): its operands and
// operator. False, with why, when an operand is malformed or runs past `end`,
// or the DICT ends before an operator.
bool next_entry(FontBytes& cff, std::uint64_t& at, std::uint64_t end, std::vector<Operand>& operands,
                std::uint32_t& op, std::string& fault) {
    operands.clear();
    // A DICT entry is its operands followed by the operator, so numbers pile up here until a byte
    // below 28 closes the entry. Leaving the loop by any other way means the operator never came.
    while (at < end) {
        const std::uint32_t b0 = cff.u8(at);
        std::uint64_t length = 1;
        Operand operand;
        if (b0 < 28) {
            op = b0;
            if (b0 == ESCAPE) {
                if (at + 1 >= end) break;
                op = 0x100 | cff.u8(at + 1);
                length = 2;
            }
            at += length;
            return true;
        }
        if (b0 == 28) {
            operand.value = cff.u16(at + 1);
            length = 3;
        } else if (b0 == 29) {
            operand.value = cff.u32(at + 1);
            length = 5;
        } else if (b0 == 30) {
            operand.integer = false;
            // A real number packs two 4-bit digits to a byte and ends at the first half that is
            // 0xf, whichever half it is: 0x1f and 0xf0 both end it. The length already counts the
            // leading byte 30.
            for (std::uint32_t nibbles = 0; (nibbles & 0x0f) != 0x0f && (nibbles >> 4) != 0x0f;) {
                if (at + length >= end) {
                    fault = "a real number runs to its end";
                    return false;
                }
                nibbles = cff.u8(at + length++);
            }
        } else if (b0 >= 32 && b0 <= 246) {
            // One byte covers -107 to 107: 139 gives 0, 246 gives 107, and 32 wraps around to the
            // unsigned form of -107.
            operand.value = b0 - 139;
        } else if (b0 >= 247 && b0 <= 250) {
            // Two bytes continue where one stops: 247 and 0 give 108, 250 and 255 give 1131.
            operand.value = (b0 - 247) * 256 + cff.u8(at + 1) + 108;
            length = 2;
        } else if (b0 >= 251 && b0 <= 254) {
            // The mirror image for negatives: 251 and 0 give 0 - 108, stored as 4294967188.
            operand.value = 0u - ((b0 - 251) * 256 + cff.u8(at + 1) + 108);
            length = 2;
        } else {
            fault = "it holds the reserved byte " + std::to_string(b0);
            return false;
        }
        // The operand's bytes were read before this test. That is harmless to the read, which is
        // bounded by the table, but an operand that crosses the DICT's own end must still be
        // refused.
        if (at + length > end) break;
        at += length;
        operands.push_back(operand);
    }
    fault = "it ends inside an entry";
    return false;
}

} // namespace

// Walks an INDEX: a 16-bit count, the offset size, count + 1 offsets, then the data. Works on a
// copy of the reader, so that ok() speaks of this INDEX alone and a failure does not mark the
// shared one.
std::optional<std::string> CffOutlines::index_at(std::uint64_t at, const char* name, Index& index) {
    FontBytes cff = cff_;
    const std::string what = std::string("the ") + name + " INDEX";
    // An empty INDEX is just its two count bytes, so the end set here is already right when the
    // count is 0.
    index = {at, cff.u16(at), 0, at + 2};
    if (!cff.ok()) return what + " lies outside the " + count_of(cff.size()) + " CFF table";
    if (index.count == 0) return std::nullopt;
    index.offset_size = cff.u8(at + 2);
    if (index.offset_size < 1 || index.offset_size > 4)
        return what + " has offsets of " + std::to_string(index.offset_size) + " bytes";
    // The first offset must be 1 and none may fall below the one before. Equal neighbours are
    // allowed and mean an empty object. This order is what lets object() subtract two offsets
    // without wrapping around.
    std::uint64_t previous = 1;
    for (std::uint64_t i = 0; i <= index.count; ++i) {
        std::uint64_t offset = 0;
        for (std::uint32_t k = 0; k < index.offset_size; ++k) offset = (offset << 8) | cff.u8(at + 3 + i * index.offset_size + k);
        if (!cff.ok()) return what + "'s offsets run past the end of the CFF table";
        if ((i == 0 && offset != 1) || offset < previous) return what + "'s offsets are out of order";
        previous = offset;
    }
    // Offsets count from the byte before the data, hence at + 2 and not at + 3. With an INDEX at
    // 100 holding two objects and one-byte offsets 1, 4, 6, the data fills 106 to 110 and the end
    // is 102 + 3 + 6 = 111.
    index.end = at + 2 + (std::uint64_t{index.count} + 1) * index.offset_size + previous;
    if (!cff.holds(0, index.end)) return what + " runs past the end of the " + count_of(cff.size()) + " CFF table";
    return std::nullopt;
}

// Needs an INDEX that index_at accepted and i below its count, since the length comes from offset
// i + 1.
CffOutlines::Range CffOutlines::object(const Index& index, std::uint32_t i) {
    FontBytes cff = cff_;  // offsets read by index_at, so inside the table
    const auto offset = [&](std::uint64_t k) {
        std::uint64_t value = 0;
        for (std::uint32_t b = 0; b < index.offset_size; ++b) value = (value << 8) | cff.u8(index.at + 3 + k * index.offset_size + b);
        return value;
    };
    // This is the byte before the data, so offset 1 lands on the first data byte. In an INDEX at
    // 100 with one-byte offsets 1, 4, 6 it is 105, and object 1 is the 2 bytes at 109.
    const std::uint64_t data = index.at + 2 + (std::uint64_t{index.count} + 1) * index.offset_size;
    return {data + offset(i), offset(i + 1) - offset(i)};
}

// Reads every entry and drops the values; an empty DICT passes. Run it before dict_ints, which
// does not report a malformed entry.
std::optional<std::string> CffOutlines::dict_fault(Range dict, const char* name) {
    FontBytes cff = cff_;
    std::vector<Operand> operands;
    std::uint32_t op = 0;
    std::string fault;
    for (std::uint64_t at = dict.at; at < dict.at + dict.length;)
        if (!next_entry(cff, at, dict.at + dict.length, operands, op, fault)) return std::string("the ") + name + " is malformed: " + fault;
    return std::nullopt;
}

// The integers of the first entry for `key`, as the reader takes them; none
// when the DICT has no such entry.
std::optional<std::string> CffOutlines::dict_ints(Range dict, std::uint32_t key, const char* what, std::size_t count,
                                                  std::vector<std::uint32_t>& values) {
    FontBytes cff = cff_;
    std::vector<Operand> operands;
    std::uint32_t op = 0;
    std::string fault;
    values.clear();
    // A malformed entry ends the search just as a missing key does, with no values and no fault.
    // Callers therefore put the DICT through dict_fault beforehand.
    for (std::uint64_t at = dict.at; at < dict.at + dict.length && next_entry(cff, at, dict.at + dict.length, operands, op, fault);) {
        // The first entry for the key decides; later duplicates are not looked at.
        if (op != key) continue;
        if (operands.size() != count) return std::string("its ") + what + " entry does not hold " + std::to_string(count) + " numbers";
        for (const Operand& operand : operands) {
            if (!operand.integer) return std::string("its ") + what + " entry holds a real number";
            values.push_back(operand.value);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// A Private DICT and its local subroutines, found the reader's way: the
// DICT's (size, offset), then Subrs counted from the Private DICT's start.
std::optional<std::string> CffOutlines::subrs_of(Range dict, const char* name, Index& subrs) {
    // Cleared first, so that the early returns below leave no INDEX from an earlier call behind.
    subrs = {};
    std::vector<std::uint32_t> found;
    if (auto fault = dict_ints(dict, PRIVATE, "Private", 2, found)) return std::string("the ") + name + " is malformed: " + *fault;
    if (found.empty() || found[0] == 0 || found[1] == 0) return std::nullopt;  // the reader then takes no subroutines
    // The DICT stores the size before the offset, while a Range takes the position first. The copy
    // is also needed because the Subrs lookup below reuses found.
    const Range private_dict{found[1], found[0]};
    if (!cff_.holds(private_dict.at, private_dict.length))
        return std::string("the ") + name + "'s Private DICT (" + std::to_string(private_dict.length) + " bytes at " +
               std::to_string(private_dict.at) + ") lies outside the " + count_of(cff_.size()) + " CFF table";
    if (auto fault = dict_fault(private_dict, "Private DICT")) return fault;
    if (auto fault = dict_ints(private_dict, SUBRS, "Subrs", 1, found)) return "the Private DICT is malformed: " + *fault;
    if (found.empty() || found[0] == 0) return std::nullopt;
    // The sum may wrap around: a Private DICT at 1000 with a Subrs entry of -16, held as
    // 4294967280, gives 984.
    const std::uint32_t at = static_cast<std::uint32_t>(private_dict.at) + found[0];  // 32-bit, as the reader adds them
    // An offset equal to the table size gets through here, and index_at then refuses it because
    // the count does not fit.
    if (at > cff_.size())
        return std::string("the ") + name + "'s Subrs offset " + std::to_string(at) + " lies outside the " +
               count_of(cff_.size()) + " CFF table";
    return index_at(at, "Subrs", subrs);
}

// Format 0 (one byte per glyph) or 3 (ranges), covering every glyph with a
// font DICT of FDArray.
std::optional<std::string> CffOutlines::fd_select_fault() {
    // Needs fd_select_ and the charstring and font DICT INDEXes already set. The font DICT numbers
    // are gathered first and compared with FDArray's count only once all reads are known to have
    // fitted.
    FontBytes cff = cff_;
    const std::uint64_t at = *fd_select_;
    const std::uint32_t format = cff.u8(at);
    const std::uint32_t glyphs = charstrings_.count;
    std::vector<std::uint32_t> chosen;
    if (format == 0) {
        for (std::uint64_t g = 0; g < glyphs; ++g) chosen.push_back(cff.u8(at + 1 + g));
    } else if (format == 3) {
        // After the format byte and the range count, each range is 3 bytes: its first glyph and
        // its font DICT. One more glyph number closes the list, so the start of the next range is
        // also the end of this one. For 300 glyphs in two ranges the glyph numbers could be 0, 120
        // and 300.
        const std::uint32_t ranges = cff.u16(at + 1);
        std::uint32_t first = cff.u16(at + 3);
        if (ranges == 0 || first != 0) return "FDSelect's ranges do not start at glyph 0";
        for (std::uint64_t r = 0; r < ranges; ++r) {
            chosen.push_back(cff.u8(at + 5 + 3 * r));
            const std::uint32_t next = cff.u16(at + 6 + 3 * r);
            if (next <= first) return "FDSelect's ranges are out of order";
            first = next;
        }
        if (first != glyphs) return "FDSelect's ranges do not end at the last glyph";
    } else {
        return "FDSelect is of format " + std::to_string(format) + ", which the reader cannot read";
    }
    if (!cff.ok()) return "FDSelect runs past the end of the CFF table";
    // glyph_subrs uses these numbers as indexes into font_dict_subrs_, which has one element per
    // font DICT, and does not check them again.
    for (const std::uint32_t fd : chosen)
        if (fd >= font_dicts_.count) return "FDSelect names font DICT " + std::to_string(fd) + ", past FDArray's end";
    return std::nullopt;
}

std::optional<std::string> CffOutlines::fault() {
    FontBytes cff = cff_;
    if (!cff.holds(0, 4)) return "the CFF table is shorter than its header";
    // The third header byte gives the header's size, which is where the Name INDEX starts. The
    // next three INDEXes have no offsets of their own: each starts where the one before ends, so
    // they must be walked in this order.
    const std::uint32_t header = cff.u8(2);
    Index names, top, strings;
    if (auto fault = index_at(header, "Name", names)) return fault;
    if (auto fault = index_at(names.end, "Top DICT", top)) return fault;
    if (top.count == 0) return "the Top DICT INDEX is empty";
    if (auto fault = index_at(top.end, "String", strings)) return fault;
    if (auto fault = index_at(strings.end, "global subroutine", global_subrs_)) return fault;
    // Only the first font of the table is looked at.
    const Range top_dict = object(top, 0);
    if (auto fault = dict_fault(top_dict, "Top DICT")) return fault;

    std::vector<std::uint32_t> found;
    // Leaves its result in the shared found, so each value has to be used before the next lookup.
    // An empty found means the key is absent.
    const auto top_int = [&](std::uint32_t key, const char* what) -> std::optional<std::string> {
        if (auto fault = dict_ints(top_dict, key, what, 1, found)) return "the Top DICT is malformed: " + *fault;
        return std::nullopt;
    };
    const auto outside = [&](const char* what, std::uint32_t offset) {
        return std::string("the Top DICT's ") + what + " offset " + std::to_string(offset) + " lies outside the " +
               count_of(cff.size()) + " CFF table";
    };
    if (auto fault = top_int(CHARSTRING_TYPE, "CharstringType")) return fault;
    // A Top DICT without this entry passes, since type 2 is the default.
    if (!found.empty() && found[0] != 2)
        return "its charstrings are of type " + std::to_string(found[0]) + "; the reader reads type 2 only";
    if (auto fault = top_int(CHARSTRINGS, "CharStrings")) return fault;
    if (found.empty() || found[0] == 0) return "the Top DICT has no CharStrings offset";
    if (found[0] >= cff.size()) return outside("CharStrings", found[0]);
    if (auto fault = index_at(found[0], "CharStrings", charstrings_)) return fault;
    if (auto fault = subrs_of(top_dict, "Top DICT", local_subrs_)) return fault;

    if (auto fault = top_int(FD_ARRAY, "FDArray")) return fault;
    if (found.empty() || found[0] == 0) return std::nullopt;  // not a CID font
    const std::uint32_t fd_array = found[0];
    if (auto fault = top_int(FD_SELECT, "FDSelect")) return fault;
    if (found.empty() || found[0] == 0) return "the Top DICT has an FDArray offset but no FDSelect one";
    if (fd_array >= cff.size()) return outside("FDArray", fd_array);
    if (found[0] >= cff.size()) return outside("FDSelect", found[0]);
    // From here on glyph_subrs picks subroutines by font DICT instead of using local_subrs_, and
    // fd_select_fault reads through this offset.
    fd_select_ = found[0];
    if (auto fault = index_at(fd_array, "FDArray", font_dicts_)) return fault;
    // Sized before the loop so that each font DICT's subroutines sit at the DICT's own number,
    // even when it has none.
    font_dict_subrs_.resize(font_dicts_.count);
    for (std::uint32_t i = 0; i < font_dicts_.count; ++i) {
        const Range font_dict = object(font_dicts_, i);
        if (auto fault = dict_fault(font_dict, "font DICT")) return fault;
        if (auto fault = subrs_of(font_dict, "font DICT", font_dict_subrs_[i])) return fault;
    }
    return fd_select_fault();
}

// One glyph's outline program run the reader's way (stb_truetype's Type 2
// interpreter, in its bounds-only mode): the same operators, stack, hint-mask
// skipping, subroutine biases and call depth, and the same points, kept as
// the reader keeps them. Buffers are INDEX objects, checked to lie in the table.
class CharstringRun {
public:
    CharstringRun(CffOutlines& font, std::uint32_t glyph) : font_(font), cff_(font.cff_), glyph_(glyph) {}

    std::optional<std::string> run(GlyphBox& box);

private:
    struct Buffer {
        std::uint64_t at = 0;
        std::uint64_t size = 0;
        std::uint64_t cursor = 0;
    };

    // Past the end of its buffer this gives 0 and marks nothing, so a number cut short is
    // completed with zero bytes.
    std::uint32_t get8(Buffer& b) { return b.cursor < b.size ? cff_.u8(b.at + b.cursor++) : 0; }
    // A skip that would leave the buffer goes to its end. The run loop then stops and reports a
    // program without endchar.
    static void skip(Buffer& b, std::int64_t n) {
        const std::int64_t to = static_cast<std::int64_t>(b.cursor) + n;
        b.cursor = (to < 0 || to > static_cast<std::int64_t>(b.size)) ? b.size : static_cast<std::uint64_t>(to);
    }
    Buffer buffer(const CffOutlines::Range& range) const { return {range.at, range.length, 0}; }
    Buffer subroutine(const CffOutlines::Index& subrs, std::int64_t n) const;
    const CffOutlines::Index& glyph_subrs() const;
    // The number an operand byte b0 (already read) starts, reading the rest.
    float number(Buffer& b, std::uint32_t b0);

    // The reader's pen: points in whole units, the box around them.
    std::int32_t whole(float v) {
        // Written as a negated test so that NaN, which fails both comparisons, is caught as well.
        // The test has to precede the cast, which is undefined for a float that does not fit. The
        // 0 returned is only a filler: outside_ makes run() refuse the glyph.
        if (!(v >= -MAX_COORDINATE && v <= MAX_COORDINATE)) {
            outside_ = true;
            return 0;
        }
        return static_cast<std::int32_t>(v);
    }
    void track(std::int32_t px, std::int32_t py) {
        // Until started_ is set, the first point fills all four sides. Otherwise a box starting at
        // zero would wrongly include the origin.
        if (px > box_.x1 || !started_) box_.x1 = px;
        if (py > box_.y1 || !started_) box_.y1 = py;
        if (px < box_.x0 || !started_) box_.x0 = px;
        if (py < box_.y0 || !started_) box_.y0 = py;
        started_ = true;
    }
    void point(float px, float py) {
        track(whole(px), whole(py));
        ++points_;
    }
    void close() {
        // Draws the line back to the contour's start when the pen is elsewhere. Before the first
        // move both positions are 0, so nothing is added.
        if (first_x_ != x_ || first_y_ != y_) point(first_x_, first_y_);
    }
    void move(float dx, float dy) {
        // The old contour must be closed before first_x_ and first_y_ are overwritten with the new
        // start.
        close();
        first_x_ = x_ = x_ + dx;
        first_y_ = y_ = y_ + dy;
        point(x_, y_);
    }
    void line(float dx, float dy) {
        x_ += dx;
        y_ += dy;
        point(x_, y_);
    }
    void curve(float dx1, float dy1, float dx2, float dy2, float dx3, float dy3) {
        // Each pair of numbers is relative to the point before it, not to the curve's start.
        const float cx1 = x_ + dx1, cy1 = y_ + dy1;
        const float cx2 = cx1 + dx2, cy2 = cy1 + dy2;
        x_ = cx2 + dx3;
        y_ = cy2 + dy3;
        const std::int32_t px = whole(x_), py = whole(y_);
        const std::int32_t c1x = whole(cx1), c1y = whole(cy1), c2x = whole(cx2), c2y = whole(cy2);
        // The control points widen the box too, so it may be larger than the curve itself. The
        // whole curve counts as one point.
        track(px, py);
        track(c1x, c1y);
        track(c2x, c2y);
        ++points_;
    }

    CffOutlines& font_;
    FontBytes cff_;
    std::uint32_t glyph_;
    // The pen keeps its fractions, and only the tracked points are cut to whole units, so rounding
    // does not build up along the outline.
    float first_x_ = 0, first_y_ = 0, x_ = 0, y_ = 0;
    bool started_ = false;
    bool outside_ = false;
    GlyphBox box_;
    std::uint64_t points_ = 0;
};

CharstringRun::Buffer CharstringRun::subroutine(const CffOutlines::Index& subrs, std::int64_t n) const {
    const std::int64_t count = subrs.count;
    // Subroutine numbers are stored shifted so that short operands reach more of them. With 200
    // subroutines the bias is 107: operand -107 calls number 0 and 92 calls number 199.
    const std::int64_t bias = count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
    n += bias;
    // The empty buffer is how run() learns that there is no such subroutine; one that exists with
    // no bytes looks the same to it.
    if (n < 0 || n >= count) return {};
    return buffer(font_.object(subrs, static_cast<std::uint32_t>(n)));
}

// A CID font's glyph takes the subroutines of the font DICT FDSelect gives it.
const CffOutlines::Index& CharstringRun::glyph_subrs() const {
    if (!font_.fd_select_) return font_.local_subrs_;
    FontBytes cff = cff_;
    const std::uint64_t at = *font_.fd_select_;
    std::uint32_t fd = 0;
    if (cff.u8(at) == 0) {
        fd = cff.u8(at + 1 + glyph_);
    } else {
        const std::uint32_t ranges = cff.u16(at + 1);
        // The first range whose successor starts beyond the glyph holds it. With ranges starting
        // at 0 and 120 and ending at 300, glyph 150 fails 150 < 120, passes 150 < 300 and takes
        // the second range's font DICT.
        for (std::uint64_t r = 0; r < ranges; ++r)
            if (glyph_ < cff.u16(at + 6 + 3 * r)) {
                fd = cff.u8(at + 5 + 3 * r);
                break;
            }
    }
    return font_.font_dict_subrs_[fd];
}

float CharstringRun::number(Buffer& b, std::uint32_t b0) {
    if (b0 == 255) {
        std::uint32_t fixed = 0;
        for (int i = 0; i < 4; ++i) fixed = (fixed << 8) | get8(b);
        // Signed 16.16 fixed point: the bytes 00 01 80 00 give 98304 / 65536 = 1.5.
        return static_cast<float>(static_cast<std::int32_t>(fixed)) / 0x10000;
    }
    if (b0 == 28) {
        // Read in a statement of its own because the order of two reads within one expression is
        // not fixed.
        const std::uint32_t high = get8(b);
        return static_cast<std::int16_t>((high << 8) | get8(b));
    }
    // run() has already refused the other bytes below 32, so b0 is 32 or more here.
    if (b0 <= 246) return static_cast<float>(static_cast<std::int32_t>(b0) - 139);
    const std::int32_t b1 = static_cast<std::int32_t>(get8(b));
    if (b0 <= 250) return static_cast<float>((static_cast<std::int32_t>(b0) - 247) * 256 + b1 + 108);
    return static_cast<float>(-(static_cast<std::int32_t>(b0) - 251) * 256 - b1 - 108);
}

std::optional<std::string> CharstringRun::run(GlyphBox& box) {
    const auto failed = [](const char* why) { return std::string("its outline program fails: ") + why; };
    int in_header = 1, mask_bits = 0, depth = 0, sp = 0;
    bool have_subrs = false;
    const CffOutlines::Index* subrs = &font_.local_subrs_;
    float s[STACK] = {};
    Buffer calls[MAX_CALL_DEPTH];
    Buffer b = buffer(font_.object(font_.charstrings_, glyph_));
    // Goes through the bytes of the current buffer, which calls and returns swap. The limits are
    // tested before each step, so work stops soon after one is passed. Running off the end of any
    // buffer, a subroutine's included, ends the loop as a failure.
    for (std::uint64_t steps = 0; b.cursor < b.size; ++steps) {
        if (steps >= MAX_STEPS) return "its outline program runs longer than " + std::to_string(MAX_STEPS) + " steps";
        if (points_ > MAX_GLYPH_POINTS) return "its outline has more than " + std::to_string(MAX_GLYPH_POINTS) + " points";
        if (outside_) return "its outline leaves the 16-bit coordinate range";
        int i = 0;
        bool clear_stack = true;
        const std::uint32_t b0 = get8(b);
        switch (b0) {
            case 0x13:  // hintmask
            case 0x14:  // cntrmask
                // Stem hints may stand directly before the first mask without an operator of their
                // own, so the numbers still on the stack are counted here. The mask has one bit
                // per stem, rounded up to bytes: 8 stems skip 1 byte, 9 skip 2.
                if (in_header) mask_bits += sp / 2;
                in_header = 0;
                skip(b, (mask_bits + 7) / 8);
                break;
            case 0x01:  // hstem
            case 0x03:  // vstem
            case 0x12:  // hstemhm
            case 0x17:  // vstemhm
                // Two numbers make a stem. The halving drops an odd extra one, such as a leading
                // glyph width: 5 numbers are 2 stems.
                mask_bits += sp / 2;
                break;
            case 0x15:  // rmoveto
                in_header = 0;
                if (sp < 2) return failed("rmoveto without its numbers");
                // Taken from the top of the stack, so a width pushed before them is passed over.
                move(s[sp - 2], s[sp - 1]);
                break;
            case 0x04:  // vmoveto
                in_header = 0;
                if (sp < 1) return failed("vmoveto without its number");
                move(0, s[sp - 1]);
                break;
            case 0x16:  // hmoveto
                in_header = 0;
                if (sp < 1) return failed("hmoveto without its number");
                move(s[sp - 1], 0);
                break;
            case 0x05:  // rlineto
                if (sp < 2) return failed("rlineto without its numbers");
                for (; i + 1 < sp; i += 2) line(s[i], s[i + 1]);
                break;
            case 0x06:  // hlineto
            case 0x07:  // vlineto
                if (sp < 1) return failed("a line without its numbers");
                // One operator draws a staircase: the direction changes with every number, and the
                // operator only chooses the first.
                for (bool vertical = b0 == 0x07; i < sp; ++i, vertical = !vertical)
                    line(vertical ? 0 : s[i], vertical ? s[i] : 0);
                break;
            case 0x1E:  // vhcurveto
            case 0x1F:  // hvcurveto
                if (sp < 4) return failed("a curve without its numbers");
                for (bool across = b0 == 0x1F; i + 3 < sp; i += 4, across = !across) {
                    // Only the final curve may have a fifth number, for the end coordinate that is
                    // otherwise 0. With 9 numbers the first curve sees 9 left and takes 0; the
                    // second sees 5 left and takes s[8].
                    const float last = (sp - i == 5) ? s[i + 4] : 0.0f;
                    if (across) curve(s[i], 0, s[i + 1], s[i + 2], last, s[i + 3]);
                    else curve(0, s[i], s[i + 1], s[i + 2], s[i + 3], last);
                }
                break;
            case 0x08:  // rrcurveto
                if (sp < 6) return failed("rrcurveto without its numbers");
                for (; i + 5 < sp; i += 6) curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                break;
            case 0x18:  // rcurveline
                if (sp < 8) return failed("rcurveline without its numbers");
                // The last two numbers are kept back for the line: 8 numbers make one curve from
                // s[0] to s[5] and a line from s[6] and s[7].
                for (; i + 5 < sp - 2; i += 6) curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                if (i + 1 >= sp) return failed("rcurveline without its numbers");
                line(s[i], s[i + 1]);
                break;
            case 0x19:  // rlinecurve
                if (sp < 8) return failed("rlinecurve without its numbers");
                // The last six numbers are kept back for the curve: 8 numbers make one line and
                // then a curve from s[2] on.
                for (; i + 1 < sp - 6; i += 2) line(s[i], s[i + 1]);
                if (i + 5 >= sp) return failed("rlinecurve without its numbers");
                curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                break;
            case 0x1A:  // vvcurveto
            case 0x1B: {  // hhcurveto
                if (sp < 4) return failed("a curve without its numbers");
                float f = 0.0f;
                // An odd count puts the first curve's sideways start in front. It applies to that
                // curve alone, so f goes back to 0 after it.
                if (sp & 1) f = s[i++];
                for (; i + 3 < sp; i += 4, f = 0.0f) {
                    if (b0 == 0x1B) curve(s[i], f, s[i + 1], s[i + 2], s[i + 3], 0);
                    else curve(f, s[i], s[i + 1], s[i + 2], 0, s[i + 3]);
                }
                break;
            }
            case 0x0A:  // callsubr
                // Looked up at the first local call and kept, because the font DICT depends on the
                // glyph and not on the place in its program.
                if (!have_subrs) {
                    subrs = &glyph_subrs();
                    have_subrs = true;
                }
                [[fallthrough]];
            case 0x1D: {  // callgsubr
                if (sp < 1) return failed("a call without its number");
                // Stack values come only from number(), whose results stay within 32768 either
                // way, so the cast always fits; a fraction is cut off.
                const auto n = static_cast<std::int64_t>(s[--sp]);
                if (depth >= MAX_CALL_DEPTH) return failed("subroutines nest more than 10 deep");
                // The cursor already stands behind the call, so the return carries on with the
                // next byte. The depth limit also stops a subroutine that calls itself.
                calls[depth++] = b;
                b = subroutine(b0 == 0x0A ? *subrs : font_.global_subrs_, n);
                if (b.size == 0) return failed("a call of a subroutine that is not there");
                // The stack survives calls and returns, because a subroutine may take numbers from
                // its caller or leave some for it.
                clear_stack = false;
                break;
            }
            case 0x0B:  // return
                if (depth <= 0) return failed("a return outside a subroutine");
                b = calls[--depth];
                clear_stack = false;
                break;
            case 0x0E:  // endchar
                // Closing can add one more point, and the loop's own tests are not reached again,
                // so both limits are repeated before the box is handed out.
                close();
                if (points_ > MAX_GLYPH_POINTS) return "its outline has more than " + std::to_string(MAX_GLYPH_POINTS) + " points";
                if (outside_) return "its outline leaves the 16-bit coordinate range";
                box = box_;
                return std::nullopt;
            case 0x0C: {  // two-byte operators: the flexes
                const std::uint32_t b1 = get8(b);
                if (b1 == 0x22) {  // hflex
                    if (sp < 7) return failed("hflex without its numbers");
                    curve(s[0], 0, s[1], s[2], s[3], 0);
                    // Using -s[2] brings the second curve back to the height at which the first
                    // one began.
                    curve(s[4], 0, s[5], -s[2], s[6], 0);
                } else if (b1 == 0x23) {  // flex
                    // The thirteenth number, the flex depth, has to be present but does not affect
                    // the outline.
                    if (sp < 13) return failed("flex without its numbers");
                    curve(s[0], s[1], s[2], s[3], s[4], s[5]);
                    curve(s[6], s[7], s[8], s[9], s[10], s[11]);
                } else if (b1 == 0x24) {  // hflex1
                    if (sp < 9) return failed("hflex1 without its numbers");
                    curve(s[0], s[1], s[2], s[3], s[4], 0);
                    // The last step cancels the three vertical moves before it, so the pair ends
                    // at its starting height.
                    curve(s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
                } else if (b1 == 0x25) {  // flex1
                    if (sp < 11) return failed("flex1 without its numbers");
                    const float dx = s[0] + s[2] + s[4] + s[6] + s[8];
                    const float dy = s[1] + s[3] + s[5] + s[7] + s[9];
                    // The single last number belongs to the axis that moved further, and the other
                    // axis returns to its start. With dx = 50 and dy = 3 the final step is s[10]
                    // across and -3 up.
                    const bool wide = std::fabs(dx) > std::fabs(dy);
                    curve(s[0], s[1], s[2], s[3], s[4], s[5]);
                    curve(s[6], s[7], s[8], s[9], wide ? s[10] : -dx, wide ? -dy : s[10]);
                } else {
                    return failed("an operator the reader does not know");
                }
                break;
            }
            default:
                if (b0 != 255 && b0 != 28 && b0 < 32) return failed("a reserved operator");
                // Tested before the push: the 48th number still fits and the 49th is refused.
                if (sp >= STACK) return failed("more than 48 numbers on its stack");
                s[sp++] = number(b, b0);
                clear_stack = false;
                break;
        }
        if (clear_stack) sp = 0;
    }
    return failed("it ends without endchar");
}

std::optional<std::string> CffOutlines::glyph_fault(std::uint32_t glyph, GlyphBox& box) {
    // Reset first, because run() writes the box only on success; after a fault the caller finds a
    // default box.
    box = {};
    return CharstringRun(*this, glyph).run(box);
}
