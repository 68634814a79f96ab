#include "replay/file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to a file created afresh at `path` (anything there is
// removed first, never followed) and flushes it to disk; 0 or the errno.
int write_fresh(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) return error.value();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int failure = 0;
    for (std::size_t done = 0; done < bytes.size() && failure == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n >= 0) done += static_cast<std::size_t>(n);
        else if (errno != EINTR) failure = errno;
    }
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    return failure;
}

} // namespace

std::optional<std::string> write_replay_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const std::filesystem::path dir = path.parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, error);
    if (error) return error.message();
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (const int failure = write_fresh(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return reason(failure);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int failure = errno;
        std::filesystem::remove(temporary, error);
        return reason(failure);
    }
    // The new name survives a power cut once the directory is flushed; some
    // file systems cannot flush a directory (EINVAL), which is no failure.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return reason(errno);
    const int failure = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (failure != 0 && failure != EINVAL) return reason(failure);
    return std::nullopt;
}
