#include "replay_commands.hpp"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <optional>
#include <variant>

#include "replay/encode.hpp"
#include "replay/file.hpp"
#include "replay/load.hpp"
#include "replay/verify.hpp"

namespace {

constexpr int OK = 0;
constexpr int REFUSED = 1;
constexpr int UNOPENED = 2;

} // namespace

int replay_command(const std::string& path) {
    const std::variant<Replay, Unloaded> read = load_replay_file(path);
    if (const Unloaded* unloaded = std::get_if<Unloaded>(&read)) {
        std::fprintf(stderr, "replay %s: %s\n", path.c_str(), unloaded->message.c_str());
        return unloaded->opened ? REFUSED : UNOPENED;
    }
    const Replay& replay = std::get<Replay>(read);
    const Verdict verdict = verify(replay);
    if (verdict.diverged_at) {
        std::printf("replay %s: diverged at step %" PRIu32 "\n", path.c_str(), *verdict.diverged_at);
        return REFUSED;
    }
    std::printf("replay %s: score %u-%u, steps %" PRIu32 ", hash %016" PRIx64 ", ok\n", path.c_str(),
                unsigned{verdict.score[0]}, unsigned{verdict.score[1]}, replay.ending.steps, verdict.hash);
    return OK;
}

bool write_recording(const Recorder& recorder, const std::string& path) {
    const Replay replay = recorder.finish(static_cast<std::int64_t>(std::time(nullptr)), {});
    if (const std::optional<std::string> failure = write_replay_file(path, encode(replay))) {
        std::fprintf(stderr, "kelvaro-sim: cannot write %s: %s\n", path.c_str(), failure->c_str());
        return false;
    }
    return true;
}
