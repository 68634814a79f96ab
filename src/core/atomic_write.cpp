#include "core/atomic_write.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Ends a failed write of the file this call created: closes fd, removes the
// file and keeps the failed call's errno for the caller.
bool fail_removing(int fd, const std::filesystem::path& path) {
    const int saved = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(path.c_str());
    errno = saved;
    return false;
}

// Creates `path` afresh and writes all of `bytes` to it, flushed to disk, so
// the rename that follows can never publish an empty or partial file. The
// exclusive creation refuses anything that appears at `path` in between.
bool write_fresh(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        errno = error.value();
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail_removing(fd, path);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail_removing(fd, path);
    if (::close(fd) != 0) return fail_removing(-1, path);
    return true;
}

// Flushes the folder that holds the renamed file. A file system that cannot
// sync folders (EINVAL) is no failure.
bool sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

} // namespace

bool write_atomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                      const std::filesystem::path& temporary) {
    if (!write_fresh(temporary, bytes)) return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail_removing(-1, temporary);
    return sync_folder(path.parent_path());
}

std::filesystem::path private_temporary(const std::filesystem::path& path) {
    return path.string() + ".tmp." + std::to_string(::getpid());
}
