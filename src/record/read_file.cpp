#include "record/read_file.hpp"

#include <cerrno>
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
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        if (bytes.size() + static_cast<std::size_t>(n) > cap) return std::nullopt;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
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
