// The reader refuses every unfit file with its one-line message: every
// truncation, every single-bit flip, another simulation version, fields out
// of range behind valid checksums.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "replay/bytes.hpp"
#include "replay/crc32.hpp"
#include "replay/encode.hpp"
#include "replay/read.hpp"
#include "replay_matches.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A short match: one point.
const Replay& small_replay() {
    // Recorded once and shared by all the tests, so a test that changes it works on a copy.
    static const Replay replay = record_autopilot(quick_match(113, 0, 1, 0, 1)).replay;
    return replay;
}

// An empty result means that the reader accepted the bytes. The refusal is copied out because the
// variant ends with this function.
std::optional<Refusal> refusal(const Bytes& bytes) {
    std::variant<Replay, Refusal> read = read_replay(bytes);
    if (const Refusal* r = std::get_if<Refusal>(&read)) return *r;
    return std::nullopt;
}

// Writes the lowest byte first: 0x01020304 becomes 04 03 02 01. The four bytes must already exist,
// since nothing is appended.
void put_u32(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes both checksums anew, as a writer of another version would have.
void reseal(Bytes& bytes) {
    // The header's checksum has to be written first: the one at the end covers everything before
    // its own four bytes, this field included, and would otherwise be out of date.
    put_u32(bytes, HEADER_CRC_AT, crc32(std::span(bytes).first(HEADER_CRC_AT)));
    put_u32(bytes, bytes.size() - 4, crc32(std::span(bytes).first(bytes.size() - 4)));
}

TEST(ReplayRead, EveryTruncationIsRefusedAsTruncated) {
    const Bytes whole = encode(small_replay());
    // The loop below copies and reads every prefix, so its work grows with the square of the size.
    ASSERT_LT(whole.size(), 4096u) << "a small replay";
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::optional<Refusal> r = refusal(Bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
        ASSERT_TRUE(r) << size;
        EXPECT_EQ(r->fault, Fault::Truncated) << size;
        // Inside the header the full length is not known yet, so only the bytes present are named.
        // From HEADER_BYTES on, the size stored in the header supplies the total.
        const std::string expected = size == 0 ? "truncated: the file is empty"
                                     : size < HEADER_BYTES ? "truncated: " + std::to_string(size) + " bytes, in its header"
                                                 : "truncated: " + std::to_string(size) + " of " +
                                                       std::to_string(whole.size()) + " bytes";
        EXPECT_EQ(r->message, expected) << size;
    }
}

// Where a flipped bit lands decides which check refuses it first.
struct Region {
    const char* name;
    std::size_t from, to; // byte offsets, `to` excluded; SIZE_MAX: the end of the file
    Fault fault;
    const char* message; // or its start, for the format version's
};

// The regions follow the order of the checks: magic, format version, header checksum, whole-file
// checksum. A flipped bit in the stored size is therefore reported as damage and not mistaken for
// a truncated file.
TEST(ReplayRead, EverySingleBitFlipIsRefused) {
    const Bytes whole = encode(small_replay());
    const Region regions[] = {
        {"magic", 0, VERSION_AT, Fault::Foreign, "not a replay file"},
        {"format version", VERSION_AT, SIMULATION_AT, Fault::Format, "replay format "},
        {"simulation version, size, header checksum", SIMULATION_AT, HEADER_BYTES, Fault::Damaged,
         "damaged: its header's checksum does not match"},
        {"settings, career, streams, checkpoints, trailer", HEADER_BYTES, SIZE_MAX, Fault::Damaged,
         "damaged: its checksum does not match"},
    };
    for (const Region& region : regions) {
        // The minimum turns SIZE_MAX into the real end of the file, so the last region includes
        // the closing checksum.
        for (std::size_t at = region.from; at < std::min(region.to, whole.size()); ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                // A fresh copy for every bit, so exactly one bit differs from a good file.
                Bytes flipped = whole;
                flipped[at] ^= static_cast<std::uint8_t>(1 << bit);
                const std::optional<Refusal> r = refusal(flipped);
                ASSERT_TRUE(r) << region.name << " byte " << at << " bit " << bit;
                EXPECT_EQ(r->fault, region.fault) << region.name << " byte " << at << " bit " << bit;
                EXPECT_TRUE(r->message.starts_with(region.message)) << r->message;
            }
        }
    }
}

TEST(ReplayRead, ForeignAndOverlongFilesAreRefused) {
    Bytes longer = encode(small_replay());
    // The header is intact, and the size it holds exposes the three extra bytes, so the message
    // names them instead of a checksum that does not match.
    longer.insert(longer.end(), {1, 2, 3});
    const std::string png = "\x89PNG\r\n\x1a\n";
    // The second case is shorter than a header and yet foreign: a short file counts as truncated
    // only while its bytes agree with the start of a replay.
    const struct {
        Bytes bytes;
        Fault fault;
        std::string message;
    } cases[] = {
        {Bytes(png.begin(), png.end()), Fault::Foreign, "not a replay file"},
        {Bytes{'K', 'R', 'E', 'P', 'L', 'A', 'Y', '\n'}, Fault::Foreign, "not a replay file"},
        {longer, Fault::Damaged, "damaged: 3 bytes past its end"},
    };
    for (const auto& c : cases) {
        const std::optional<Refusal> r = refusal(c.bytes);
        ASSERT_TRUE(r) << c.message;
        EXPECT_EQ(r->fault, c.fault);
        EXPECT_EQ(r->message, c.message);
    }
}

TEST(ReplayRead, AnotherSimulationVersionIsRefusedAndSaysWhich) {
    const std::string plays = "this build plays version " + std::to_string(SIMULATION_VERSION);
    // One version to either side of the current one, as the message distinguishes older from
    // newer.
    const struct {
        std::uint32_t version;
        std::string message;
    } cases[] = {
        {SIMULATION_VERSION - 1,
         "recorded by an older simulation (version " + std::to_string(SIMULATION_VERSION - 1) + "), " + plays},
        {SIMULATION_VERSION + 1,
         "recorded by a newer simulation (version " + std::to_string(SIMULATION_VERSION + 1) + "), " + plays},
    };
    for (const auto& c : cases) {
        Bytes bytes = encode(small_replay());
        put_u32(bytes, SIMULATION_AT, c.version);
        // Without new checksums the changed version would be refused as a damaged header before it
        // was ever compared.
        reseal(bytes);
        const std::optional<Refusal> r = refusal(bytes);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->fault, Fault::Simulation);
        EXPECT_EQ(r->message, c.message);
    }
}

// Fields out of range behind valid checksums: only a faulty writer makes them.
TEST(ReplayRead, FieldsOutOfRangeAreRefused) {
    const struct {
        const char* name;
        // Each change is made before encoding, so the checksums fit and only the range checks can
        // refuse it. An empty run leaves the total number of steps right and is still refused. NaN
        // needs care because every ordering comparison with it is false. The name ends in a UTF-8
        // lead byte with nothing after it.
        std::function<void(Replay&)> change;
        Fault fault;
        std::string message;
    } cases[] = {
        {"character", [](Replay& r) { r.settings.sides[1] = 4; }, Fault::Malformed, "malformed: match settings out of range"},
        {"level", [](Replay& r) { r.settings.level = 3; }, Fault::Malformed, "malformed: match settings out of range"},
        {"goal", [](Replay& r) { r.settings.goal = 0; }, Fault::Malformed, "malformed: match settings out of range"},
        {"cup round", [](Replay& r) { r.settings.mode = Mode::Cup; }, Fault::Malformed, "malformed: match settings out of range"},
        {"round of a quick match", [](Replay& r) { r.settings.round = 2; }, Fault::Malformed, "malformed: match settings out of range"},
        {"no human side", [](Replay& r) { r.settings.human = {false, false}; }, Fault::Malformed, "malformed: match settings out of range"},
        {"name", [](Replay& r) { r.career.names[1] = "R\xC3"; }, Fault::Malformed, "malformed: names or longest rally"},
        {"longest rally's point", [](Replay& r) { r.career.longest_from = r.ending.steps + 1; }, Fault::Malformed, "malformed: names or longest rally"},
        {"steps", [](Replay& r) { r.ending.steps = MAX_STEPS + 1; }, Fault::Malformed,
         "malformed: " + std::to_string(MAX_STEPS + 1) + " steps"},
        {"run lengths", [](Replay& r) { r.streams[0].back().count += 1; }, Fault::Malformed, "malformed: controls of side 0"},
        {"empty run", [](Replay& r) { r.streams[0].push_back({0, {}}); }, Fault::Malformed, "malformed: controls of side 0"},
        {"stick beyond 1", [](Replay& r) { r.streams[0][0].controls.x = 1.5f; }, Fault::Malformed, "malformed: controls of side 0"},
        {"stick NaN", [](Replay& r) { r.streams[0][0].controls.z = std::nanf(""); }, Fault::Malformed, "malformed: controls of side 0"},
        {"checkpoint missing", [](Replay& r) { r.checks.pop_back(); }, Fault::Malformed, "malformed: checkpoints"},
        {"two human sides", [](Replay& r) { r.settings.human[1] = true; r.streams[1] = r.streams[0]; }, Fault::Unsupported,
         "side 1 played by a human: this build replays side 0's controls only"},
    };
    // One case removes the last checkpoint, and pop_back on an empty vector is undefined.
    ASSERT_FALSE(small_replay().checks.empty());
    for (const auto& c : cases) {
        // Copied for each case, so one change cannot carry over into the next.
        Replay replay = small_replay();
        c.change(replay);
        const std::optional<Refusal> r = refusal(encode(replay));
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->fault, c.fault) << c.name;
        EXPECT_EQ(r->message, c.message) << c.name;
    }
}

TEST(ReplayRead, LongNamesAreCutAtACharacterBoundary) {
    Replay replay = small_replay();
    // A cut inside the last character would leave invalid UTF-8, which is refused in a name, so
    // all three of its bytes go and 31 remain. The overlong name is shortened, not refused, and
    // the name after it arrives unchanged.
    replay.career.names = {std::string(31, 'a') + "\xE4\xB8\xAD", "P2"}; // 31 bytes and a three-byte character
    std::variant<Replay, Refusal> read = read_replay(encode(replay));
    // Checked first because std::get throws when the variant holds a refusal.
    ASSERT_TRUE(std::holds_alternative<Replay>(read));
    EXPECT_EQ(std::get<Replay>(read).career.names[0], std::string(31, 'a'));
    EXPECT_EQ(std::get<Replay>(read).career.names[1], "P2");
}

} // namespace
