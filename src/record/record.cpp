#include "record/record.hpp"

#include "core/decimal.hpp"
#include "core/utf8.hpp"
#include "record/read_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::uint32_t FIELD_MAX = 4095;
constexpr int CROWNS_SHIFT = 12;
constexpr std::uint32_t QUIET_BIT = 1u << 24;
constexpr std::uint32_t MUTE_BIT = 1u << 25;
constexpr std::uint32_t CALM_BIT = 1u << 26;
constexpr std::uint32_t CN_BIT = 1u << 27;

void report_save_failure(const std::string& reason) {
    std::fprintf(stderr, "Unable to save progress: %s\n", reason.c_str());
}

// Closes fd after a failed call, keeping that call's errno for the report.
bool fail_closing(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
}

// Creates `path` afresh and writes all of `text` to it, flushed to disk, so the
// rename that follows can never publish an empty or partial file. Whatever lay
// at `path` (a stale file, a link, a pipe, an empty directory) is removed, never
// opened or followed, and the exclusive creation refuses anything that appears
// there in between.
bool write_fresh(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        errno = error.value();
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail_closing(fd);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail_closing(fd);
    return ::close(fd) == 0;
}

// Flushes the directory that holds the renamed file, so the new entry survives
// a power cut. A file system that cannot sync directories (EINVAL) is no failure.
bool sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::fsync(fd) != 0 && errno != EINVAL) return fail_closing(fd);
    return ::close(fd) == 0;
}

} // namespace

Record Record::decode(std::optional<std::uint32_t> raw, bool cn) {
    Record record;
    if (!raw) {
        record.cn = cn;
        return record;
    }
    const std::uint32_t bits = *raw;
    record.best = bits & FIELD_MAX;
    record.crowns = (bits >> CROWNS_SHIFT) & FIELD_MAX;
    record.quiet = (bits & QUIET_BIT) != 0;
    record.mute = (bits & MUTE_BIT) != 0;
    record.calm = (bits & CALM_BIT) != 0;
    record.cn = (bits & CN_BIT) != 0;
    return record;
}

std::uint32_t Record::encode() const {
    return std::min(best, FIELD_MAX) | (std::min(crowns, FIELD_MAX) << CROWNS_SHIFT) |
           (quiet ? QUIET_BIT : 0) | (mute ? MUTE_BIT : 0) | (calm ? CALM_BIT : 0) |
           (cn ? CN_BIT : 0);
}

std::filesystem::path save_path(const std::optional<std::string>& save_dir) {
    const std::filesystem::path dir = save_dir ? std::filesystem::path(*save_dir)
                                               : std::filesystem::path("target/save");
    return dir / "career.v1";
}

std::optional<std::uint32_t> parse_saved_number(const std::string& text) {
    if (!is_valid_utf8(text)) return std::nullopt;
    return parse_unsigned<std::uint32_t>(trim_unicode_space(text));
}

Record load(const std::filesystem::path& path, bool cn) {
    const auto text = read_regular_file(path, MAX_SAVE_BYTES);
    return Record::decode(text ? parse_saved_number(*text) : std::nullopt, cn);
}

bool save(const Record& record, const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path parent = path.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            report_save_failure(error.message());
            return false;
        }
    }
    std::filesystem::path temporary = path;
    temporary.replace_extension("tmp");
    if (!write_fresh(temporary, std::to_string(record.encode())) ||
        std::rename(temporary.c_str(), path.c_str()) != 0 || !sync_directory(parent)) {
        report_save_failure(std::strerror(errno));
        return false;
    }
    return true;
}
