// Checks run from the outside in: the magic, the format version, the header's
// own checksum, the size it gives, the whole file's checksum, the simulation
// version, and only then the fields, each against its range.
#include "replay/read.hpp"

#include <algorithm>

#include "core/utf8.hpp"
#include "replay/bytes.hpp"
#include "replay/crc32.hpp"

namespace {

using Result = std::variant<Replay, Refusal>;

Refusal refuse(Fault fault, std::string message) { return {fault, std::move(message)}; }

// Reads one field out of order. The caller must know that at + 4 lies within bytes, because
// subspan does not check it.
std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    ByteReader r{bytes.subspan(at, 4)};
    return r.u32();
}

// Stick values from a pad or the autopilot lie in -1 ... 1; NaN fails too.
bool stick_value(float v) { return v >= -1.0f && v <= 1.0f; }

bool read_settings(ByteReader& r, Settings& s) {
    s.seed = r.u32();
    // Braced initialisers run left to right, so side 0's byte is read first; plain function
    // arguments would not promise that order.
    s.sides = {r.u8(), r.u8()};
    s.level = r.u8();
    s.goal = r.u8();
    const std::uint8_t mode = r.u8();
    s.round = r.u8();
    const std::uint8_t humans = r.u8();
    s.mode = static_cast<Mode>(mode);
    s.human = {(humans & 1) != 0, (humans & 2) != 0};
    const bool round_fits = mode == static_cast<std::uint8_t>(Mode::Cup) ? s.round >= 1 && s.round <= 3 : s.round == 0;
    // Missing bytes read as zeros, so one test of r.ok covers every field above. In humans, 1 is
    // side 0, 2 is side 1 and 3 is both; 0, a match without recorded controls, is refused.
    return r.ok && s.sides[0] < 4 && s.sides[1] < 4 && s.level <= 2 && s.goal >= 1 &&
           mode <= static_cast<std::uint8_t>(Mode::Cup) && round_fits && humans >= 1 && humans <= 3;
}

bool read_name(ByteReader& r, std::string& name) {
    const std::uint8_t length = r.u8();
    const std::span<const std::uint8_t> text = r.take(length);
    name.assign(text.begin(), text.end());
    return r.ok && length <= MAX_NAME_BYTES && is_valid_utf8(name);
}

// The steps come from the trailer, which read_body therefore reads first; longest_from counts
// steps of the same match and cannot exceed them.
bool read_career(ByteReader& r, Career& c, std::uint32_t steps) {
    c.date = static_cast<std::int64_t>(r.u64());
    c.longest = r.u32();
    c.longest_from = r.u32();
    return read_name(r, c.names[0]) && read_name(r, c.names[1]) && c.longest_from <= steps;
}

// One side's runs: their lengths must add up to the match's steps exactly.
bool read_stream(ByteReader& r, std::uint32_t steps, std::vector<Run>& runs) {
    const std::uint32_t length = r.u32();
    // The stream gets a reader of its own, so a run cut short at its end fails instead of reading
    // on into the next field.
    ByteReader s{r.take(length)};
    if (!r.ok) return false;
    Controls before;
    // Wider than a run's count, so the sum cannot wrap past the comparison with steps.
    std::uint64_t total = 0;
    while (!s.done()) {
        const std::uint8_t tag = s.u8();
        Run run;
        run.count = s.varint();
        Controls& c = run.controls;
        // A value without its tag bit carries over from the run before, or from default Controls
        // in the first run, matching write_stream. Tag 0x11 means drive held and a new x: the
        // count, then four bytes of x, while z is kept.
        c.x = (tag & TAG_X) ? s.f32() : before.x;
        c.z = (tag & TAG_Z) ? s.f32() : before.z;
        c.drive = (tag & TAG_DRIVE) != 0;
        c.slice = (tag & TAG_SLICE) != 0;
        c.lob = (tag & TAG_LOB) != 0;
        c.dash = (tag & TAG_DASH) != 0;
        total += run.count;
        // Checked before the run is stored, so a failed read, which yields zeros, never enters the
        // list. Each pass either consumes bytes or ends here, so the loop terminates.
        if (!s.ok || (tag & ~TAG_BITS) || run.count == 0 || total > steps || !stick_value(c.x) || !stick_value(c.z))
            return false;
        runs.push_back(run);
        before = c;
    }
    return total == steps;
}

bool read_checks(ByteReader& r, std::uint32_t steps, std::vector<std::uint32_t>& checks) {
    const std::size_t count = steps / CHECK_EVERY;
    // Tested before the resize, so memory is taken only for checkpoints that are present, and the
    // reads below cannot run short.
    if (r.left() < 4 * count) return false;
    checks.resize(count);
    for (std::uint32_t& check : checks) check = r.u32();
    return true;
}

// Everything between the header and the trailer, once both checksums hold.
Result read_body(std::span<const std::uint8_t> bytes) {
    Replay replay;
    // The trailer's last four bytes, the file's checksum, stay unread here because read_replay has
    // already compared them.
    ByteReader trailer{bytes.last(TRAILER_BYTES)};
    Ending& e = replay.ending;
    e.score = {trailer.u8(), trailer.u8()};
    e.steps = trailer.u32();
    e.hash = trailer.u64();
    if (e.steps > MAX_STEPS) return refuse(Fault::Malformed, "malformed: " + std::to_string(e.steps) + " steps");

    // The subtraction cannot wrap: read_replay has refused sizes below 22 + 18 = 40 bytes.
    ByteReader r{bytes.subspan(HEADER_BYTES, bytes.size() - HEADER_BYTES - TRAILER_BYTES)};
    Settings& s = replay.settings;
    if (!read_settings(r, s)) return refuse(Fault::Malformed, "malformed: match settings out of range");
    if (!read_career(r, replay.career, e.steps)) return refuse(Fault::Malformed, "malformed: names or longest rally");
    for (unsigned side = 0; side < 2; ++side) {
        if (s.human[side] && !read_stream(r, e.steps, replay.streams[side]))
            return refuse(Fault::Malformed, "malformed: controls of side " + std::to_string(side));
    }
    // The body must be used up exactly, so bytes left between the checkpoints and the trailer are
    // refused too.
    if (!read_checks(r, e.steps, replay.checks) || !r.done())
        return refuse(Fault::Malformed, "malformed: checkpoints");
    // Comes after the parsing, so a file with bad fields is reported as malformed even when side 1
    // is human.
    if (s.human[1]) return refuse(Fault::Unsupported, "side 1 played by a human: this build replays side 0's controls only");
    return replay;
}

} // namespace

Result read_replay(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size == 0) return refuse(Fault::Truncated, "truncated: the file is empty");
    // Only the bytes present are compared, so a file holding just the first three bytes of the
    // magic counts as truncated, not foreign.
    const std::size_t magic = std::min(size, MAGIC.size());
    if (!std::equal(MAGIC.begin(), MAGIC.begin() + static_cast<std::ptrdiff_t>(magic), bytes.begin()))
        return refuse(Fault::Foreign, "not a replay file");
    if (size < HEADER_BYTES) return refuse(Fault::Truncated, "truncated: " + std::to_string(size) + " bytes, in its header");

    ByteReader header{bytes.first(HEADER_BYTES)};
    header.take(VERSION_AT);
    const std::uint16_t format = header.u16();
    // Precedes the header's checksum, since the position of that checksum is known only for this
    // format version.
    if (format != FORMAT_VERSION)
        return refuse(Fault::Format, "replay format " + std::to_string(format) + ", this build reads format " +
                                         std::to_string(FORMAT_VERSION));
    if (u32_at(bytes, HEADER_CRC_AT) != crc32(bytes.first(HEADER_CRC_AT)))
        return refuse(Fault::Damaged, "damaged: its header's checksum does not match");
    // The header's checksum has held by now, so a size mismatch points to bytes cut off or added
    // rather than to a garbled size field.
    const std::uint32_t declared = u32_at(bytes, SIZE_AT);
    if (size < declared)
        return refuse(Fault::Truncated, "truncated: " + std::to_string(size) + " of " + std::to_string(declared) + " bytes");
    if (size > declared)
        return refuse(Fault::Damaged, "damaged: " + std::to_string(size - declared) + " bytes past its end");
    // Reached only when the size agrees with the header, so 22 to 39 bytes means a badly written
    // file, not a cut one.
    if (size < HEADER_BYTES + TRAILER_BYTES) return refuse(Fault::Malformed, "malformed: no room for its trailer");
    if (u32_at(bytes, size - 4) != crc32(bytes.first(size - 4)))
        return refuse(Fault::Damaged, "damaged: its checksum does not match");

    // Waits for the whole file's checksum, so a damaged file is reported as damaged whichever
    // simulation recorded it.
    const std::uint32_t simulation = u32_at(bytes, SIMULATION_AT);
    if (simulation != SIMULATION_VERSION) {
        const char* age = simulation < SIMULATION_VERSION ? "an older" : "a newer";
        return refuse(Fault::Simulation, std::string("recorded by ") + age + " simulation (version " +
                                             std::to_string(simulation) + "), this build plays version " +
                                             std::to_string(SIMULATION_VERSION));
    }
    return read_body(bytes);
}
