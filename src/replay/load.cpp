#include "replay/load.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>

#include "record/read_file.hpp"

namespace {

// Why the bounded read of `path` gave nothing: the open's error, a file that
// is not a regular one, or one too large to be a replay.
Unloaded unread(const std::filesystem::path& path, int error) {
    if (error != 0) return {false, Fault::Foreign, std::string("cannot open: ") + std::strerror(error)};
    std::error_code status_error;
    if (!std::filesystem::is_regular_file(path, status_error))
        return {false, Fault::Foreign, "cannot open: not a regular file"};
    return {true, Fault::Damaged, "larger than any replay (over " + std::to_string(MAX_REPLAY_BYTES) + " bytes)"};
}

} // namespace

std::variant<Replay, Unloaded> load_replay_file(const std::filesystem::path& path) {
    errno = 0;
    const std::optional<std::string> text = read_regular_file(path, MAX_REPLAY_BYTES);
    if (!text) return unread(path, errno);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    std::variant<Replay, Refusal> read = read_replay(bytes);
    if (Refusal* refusal = std::get_if<Refusal>(&read))
        return Unloaded{true, refusal->fault, std::move(refusal->message)};
    return std::get<Replay>(std::move(read));
}
