/*
 * Checks and records replays by passing data through the replay library and turning each outcome
 * into an exit status or a success flag. A check goes in stages, from the file's bytes to a parsed
 * replay to a verdict, and stops at the first stage that fails. A recording runs the other way:
 * the recorder is finished into a replay, which is encoded and then written.
 */
#include "replay_commands.hpp"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>

#include "record/read_file.hpp"
#include "replay/encode.hpp"
#include "replay/file.hpp"
#include "replay/read.hpp"
#include "replay/verify.hpp"

namespace {

constexpr int OK = 0;
constexpr int REFUSED = 1;
constexpr int UNOPENED = 2;

// Why a read of `path` gave nothing: the open's error, a file that is not a
// regular one (exit 2, nothing to open), or one too large to be a replay (1).
int explain_unread(const std::string& path, int error) {
    // With an error_code, status() reports a failed lookup without throwing, and the path then
    // counts as not regular below.
    std::error_code status_error;
    const auto status = std::filesystem::status(path, status_error);
    if (error != 0) {
        std::fprintf(stderr, "replay %s: cannot open: %s\n", path.c_str(), std::strerror(error));
        return UNOPENED;
    }
    if (!std::filesystem::is_regular_file(status)) {
        std::fprintf(stderr, "replay %s: cannot open: not a regular file\n", path.c_str());
        return UNOPENED;
    }
    // With no error number and a regular file, size is the only cause left.
    std::fprintf(stderr, "replay %s: larger than any replay (over %zu bytes)\n", path.c_str(), MAX_REPLAY_BYTES);
    return REFUSED;
}

} // namespace

int replay_command(const std::string& path) {
    // Successful calls need not reset errno, so a stale value would make an oversized file look
    // like a failed open.
    errno = 0;
    const std::optional<std::string> text = read_regular_file(path, MAX_REPLAY_BYTES);
    if (!text) return explain_unread(path, errno);
    // This is a view into text, not a copy, so text must outlive the parsing.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    const std::variant<Replay, Refusal> read = read_replay(bytes);
    if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
        std::fprintf(stderr, "replay %s: %s\n", path.c_str(), refusal->message.c_str());
        return REFUSED;
    }
    const Replay& replay = std::get<Replay>(read);
    const Verdict verdict = verify(replay);
    if (verdict.diverged_at) {
        std::printf("replay %s: diverged at step %" PRIu32 "\n", path.c_str(), *verdict.diverged_at);
        return REFUSED;
    }
    // The hash is zero-padded to 16 digits, so 0x2a prints as 000000000000002a.
    std::printf("replay %s: score %u-%u, steps %" PRIu32 ", hash %016" PRIx64 ", ok\n", path.c_str(),
                unsigned{verdict.score[0]}, unsigned{verdict.score[1]}, replay.ending.steps, verdict.hash);
    return OK;
}

bool write_recording(const Recorder& recorder, const std::string& path) {
    const Replay replay = recorder.finish(static_cast<std::int64_t>(std::time(nullptr)), {});
    // A value here is the failure message; an empty optional means the file was written.
    if (const std::optional<std::string> failure = write_replay_file(path, encode(replay))) {
        std::fprintf(stderr, "kelvaro-sim: cannot write %s: %s\n", path.c_str(), failure->c_str());
        return false;
    }
    return true;
}
