// The production Kernel: the process's real system calls.

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "morvik_device_input.hpp"

namespace morvik_device_input {
namespace {

// Passes the Kernel calls through to the operating system. The descriptor calls return the raw
// result, with -1 and errno on failure, while the lookups by path or name turn a failure into an
// empty optional. The object has no state, so one instance serves all callers.
class SystemKernel final : public Kernel {
public:
    // The leading :: selects the C library's function; a bare open here would find this method. No
    // mode is passed, so flags must not ask for a file to be created.
    int open(const std::string& path, int flags) override { return ::open(path.c_str(), flags); }
    int close(int fd) override { return ::close(fd); }
    ssize_t read(int fd, void* buffer, std::size_t size) override { return ::read(fd, buffer, size); }
    ssize_t write(int fd, const void* buffer, std::size_t size) override { return ::write(fd, buffer, size); }
    int ioctl(int fd, unsigned long request, void* argument) override { return ::ioctl(fd, request, argument); }

    std::optional<FileStatus> stat(const std::string& path) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::nullopt;
        return FileStatus{st.st_rdev, st.st_ino, {st.st_mtim.tv_sec, st.st_mtim.tv_nsec}};
    }

    std::optional<std::vector<std::string>> list_directory(const std::string& path) override {
        // The deleter closes the directory on both return paths and is not run for the null of a
        // failed opendir.
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
        if (!dir) return std::nullopt;
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir.get())) {
            // Copied at once, because the next readdir may overwrite the entry.
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
        }
        return names;
    }

    std::optional<std::string> realpath(const std::string& path) override {
        // Given a null buffer, realpath allocates its result with malloc, hence std::free.
        std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
        if (!resolved) return std::nullopt;
        return std::string(resolved.get());
    }

    std::optional<std::string> env(const char* name) override {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }

    TimeSpec monotonic_now() override {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return {now.tv_sec, now.tv_nsec};
    }
};

} // namespace

Kernel& system_kernel() {
    static SystemKernel kernel;
    return kernel;
}

} // namespace morvik_device_input
