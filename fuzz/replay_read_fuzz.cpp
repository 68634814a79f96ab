// libFuzzer target: arbitrary bytes as a replay file, through the reader and,
// for what it accepts, the writer and the verifier. Each input is read as it
// is, which tries the outer checks (magic, versions, size, checksums), and
// once more sealed: with a valid header and both checksums written over it,
// so that the fields behind them are reached too. Traps when a refusal is not
// one line, when what was read does not write and read back to the same
// bytes, or (through the sanitizers) on any fault while replaying it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "replay/bytes.hpp"
#include "replay/crc32.hpp"
#include "replay/encode.hpp"
#include "replay/read.hpp"
#include "replay/verify.hpp"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The input behind a header this build accepts, checksums included.
std::vector<std::uint8_t> sealed(std::span<const std::uint8_t> input) {
    std::vector<std::uint8_t> bytes(MAGIC.begin(), MAGIC.end());
    bytes.resize(HEADER_BYTES);
    bytes[VERSION_AT] = FORMAT_VERSION & 0xFF;
    bytes[VERSION_AT + 1] = FORMAT_VERSION >> 8;
    put_u32(bytes, SIMULATION_AT, SIMULATION_VERSION);
    bytes.insert(bytes.end(), input.begin(), input.end());
    bytes.resize(bytes.size() + 4);
    put_u32(bytes, SIZE_AT, static_cast<std::uint32_t>(bytes.size()));
    put_u32(bytes, HEADER_CRC_AT, crc32(std::span(bytes).first(HEADER_CRC_AT)));
    put_u32(bytes, bytes.size() - 4, crc32(std::span(bytes).first(bytes.size() - 4)));
    return bytes;
}

void probe(std::span<const std::uint8_t> bytes) {
    const std::variant<Replay, Refusal> read = read_replay(bytes);
    if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
        check(!refusal->message.empty() && refusal->message.find('\n') == std::string::npos);
        return;
    }
    const Replay& replay = std::get<Replay>(read);
    const std::vector<std::uint8_t> written = encode(replay);
    const std::variant<Replay, Refusal> again = read_replay(written);
    check(std::holds_alternative<Replay>(again) && encode(std::get<Replay>(again)) == written);
    // Ten seconds of play at most, to keep the fuzzer quick.
    if (replay.ending.steps <= 1200) verify(replay);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    probe(input);
    probe(sealed(input));
    return 0;
}
