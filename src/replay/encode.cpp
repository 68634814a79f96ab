#include "replay/encode.hpp"

#include "replay/bytes.hpp"
#include "replay/crc32.hpp"

namespace {

bool same_bits(float a, float b) { return float_bits(a) == float_bits(b); }

// A longer name is cut to MAX_NAME_BYTES at the start of a UTF-8 sequence.
void write_name(ByteWriter& w, const std::string& name) {
    std::size_t length = name.size();
    if (length > MAX_NAME_BYTES) {
        length = MAX_NAME_BYTES;
        while (length > 0 && (static_cast<std::uint8_t>(name[length]) & 0xC0) == 0x80) --length;
    }
    w.u8(static_cast<std::uint8_t>(length));
    w.out.insert(w.out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
}

// Runs of one side behind their length in bytes; a stick value is written only
// when it differs, bit for bit, from the run before.
void write_stream(ByteWriter& w, const std::vector<Run>& runs) {
    const std::size_t length_at = w.out.size();
    w.u32(0);
    Controls before;
    for (const Run& run : runs) {
        const Controls& c = run.controls;
        const bool new_x = !same_bits(c.x, before.x);
        const bool new_z = !same_bits(c.z, before.z);
        w.u8(static_cast<std::uint8_t>((c.drive ? TAG_DRIVE : 0) | (c.slice ? TAG_SLICE : 0) | (c.lob ? TAG_LOB : 0) |
                                       (c.dash ? TAG_DASH : 0) | (new_x ? TAG_X : 0) | (new_z ? TAG_Z : 0)));
        w.varint(run.count);
        if (new_x) w.f32(c.x);
        if (new_z) w.f32(c.z);
        before = c;
    }
    w.u32_at(length_at, static_cast<std::uint32_t>(w.out.size() - length_at - 4));
}

} // namespace

std::vector<std::uint8_t> encode(const Replay& replay) {
    std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
    ByteWriter w{out};
    w.u16(FORMAT_VERSION);
    w.u32(SIMULATION_VERSION);
    w.u32(0); // the file's size and the header's CRC, once the size is known
    w.u32(0);

    const Settings& s = replay.settings;
    w.u32(s.seed);
    w.u8(s.sides[0]);
    w.u8(s.sides[1]);
    w.u8(s.level);
    w.u8(s.goal);
    w.u8(static_cast<std::uint8_t>(s.mode));
    w.u8(s.round);
    w.u8(static_cast<std::uint8_t>((s.human[0] ? 1 : 0) | (s.human[1] ? 2 : 0)));

    const Career& c = replay.career;
    w.u64(static_cast<std::uint64_t>(c.date));
    w.u32(c.longest);
    w.u32(c.longest_from);
    write_name(w, c.names[0]);
    write_name(w, c.names[1]);

    for (unsigned side = 0; side < 2; ++side)
        if (s.human[side]) write_stream(w, replay.streams[side]);
    for (std::uint32_t check : replay.checks) w.u32(check);

    const Ending& e = replay.ending;
    w.u8(e.score[0]);
    w.u8(e.score[1]);
    w.u32(e.steps);
    w.u64(e.hash);
    w.u32_at(SIZE_AT, static_cast<std::uint32_t>(out.size() + 4));
    w.u32_at(HEADER_CRC_AT, crc32(std::span(out).first(HEADER_CRC_AT)));
    w.u32(crc32(out));
    return out;
}
