/*
 * Reads a whole file under a size cap, or says why a file cannot be used. read_regular_file checks
 * the type on the descriptor it has opened, so the file checked is the file read. file_fault goes
 * by path and describes only the moment of the call, so a later read can still fail.
 */
#include "record/read_file.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads to the end of fd, or gives up past `cap` bytes or on an error.
std::optional<std::string> read_to_end(int fd, std::size_t cap) {
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal that arrives before any data is no failure, so the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        // Tested before appending, so bytes never outgrows cap, and exactly cap bytes still pass.
        // Counting what was read, not st_size, also bounds a file that grows meanwhile.
        if (bytes.size() + static_cast<std::size_t>(n) > cap) return std::nullopt;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

// "256 MiB" for 256 << 20; plain bytes otherwise.
std::string byte_count(std::size_t bytes) {
    constexpr std::size_t MIB = std::size_t{1} << 20;
    if (bytes >= MIB && bytes % MIB == 0) return std::to_string(bytes / MIB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::size_t cap) {
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) bytes = read_to_end(fd, cap);
    ::close(fd);
    return bytes;
}

std::optional<std::string> file_fault(const std::filesystem::path& path, std::size_t cap) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is itself not a directory.
        if (errno == ENOENT || errno == ENOTDIR) return "no such file";
        return std::strerror(errno);
    }
    if (S_ISDIR(status.st_mode)) return "a directory, not a file";
    if (S_ISFIFO(status.st_mode)) return "a pipe, not a file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device, not a file";
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    if (status.st_size == 0) return "empty";
    if (static_cast<std::uintmax_t>(status.st_size) > cap) return "larger than " + byte_count(cap);
    // Opened only to learn whether the system allows it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return std::nullopt;
}
