#pragma once
// The kernel seam: every system call of the event-device and rumble layers goes
// through a Kernel, so tests can stand a fake /dev/input in for the real one.
// Calls return -1 and set errno on failure, as the system calls they stand for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace morvik_device_input {

// Seconds and nanoseconds, as in struct timespec.
struct TimeSpec {
    std::int64_t sec = 0;
    std::int64_t nsec = 0;
};

struct FileStatus {
    std::uint64_t rdev = 0;
    std::uint64_t ino = 0;
    TimeSpec mtime;
};

class Kernel {
public:
    virtual ~Kernel() = default;
    virtual int open(const std::string& path, int flags) = 0;
    virtual int close(int fd) = 0;
    virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t write(int fd, const void* buffer, std::size_t size) = 0;
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual std::optional<FileStatus> stat(const std::string& path) = 0;
    // The entry names of a directory (no "." or ".."), unordered; nullopt when unreadable.
    virtual std::optional<std::vector<std::string>> list_directory(const std::string& path) = 0;
    virtual std::optional<std::string> realpath(const std::string& path) = 0;
    // An environment variable's value, nullopt when unset.
    virtual std::optional<std::string> env(const char* name) = 0;
    virtual TimeSpec monotonic_now() = 0;
};

// The process's real system calls.
Kernel& system_kernel();

} // namespace morvik_device_input
