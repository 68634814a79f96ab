/*
 * Makes the target's directory, then has write_atomically go through a temporary name in that same
 * directory, turning a failure of either step into a message.
 */
#include "replay/file.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/atomic_write.hpp"

std::optional<std::string> write_replay_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const std::filesystem::path dir = path.parent_path();
    // A bare file name has no parent, and error then stays clear.
    if (!dir.empty()) std::filesystem::create_directories(dir, error);
    if (error) return error.message();
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (!write_atomically(path, std::as_bytes(bytes), temporary)) return std::strerror(errno);
    return std::nullopt;
}
