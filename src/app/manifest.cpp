/*
 * Writes a manifest as text, reads such text back strictly and computes the sums its lines carry.
 * Parsing is all or nothing: one bad line discards the entries read before it. The writer checks
 * nothing, so a version or path that the parser refuses still goes into the text. file_sum does
 * the reading of asset files, and manifest_entry pairs its result with the path below the root.
 */
#include "app/manifest.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

constexpr int CHECKSUM_DIGITS = 16;

std::string hex(std::uint64_t value) {
    char text[CHECKSUM_DIGITS + 1];
    // Padded with zeros to the full width, because parse_entry refuses a checksum of any other
    // length: 0x2a becomes 000000000000002a.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A whole field of digits (base 10 or 16) that fits 64 bits; lower-case hex only.
std::optional<std::uint64_t> number(std::string_view field, int base) {
    // Checked first because from_chars alone takes upper-case hex and stops without an error at a
    // foreign character, so "12x" would read as 12. Overflow is left to from_chars.
    const bool digits = !field.empty() && std::all_of(field.begin(), field.end(), [base](char c) {
        return (c >= '0' && c <= '9') || (base == 16 && c >= 'a' && c <= 'f');
    });
    std::uint64_t value = 0;
    if (!digits || std::from_chars(field.data(), field.data() + field.size(), value, base).ec != std::errc())
        return std::nullopt;
    return value;
}

// A relative path of plain names: nothing absolute, empty, "." or "..", which
// could point the check at a file outside the tree.
bool inside_tree(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Runs on while start equals the size, so a trailing '/' yields an empty last part: "a/" gives
    // "a", then "", and is refused.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<ManifestEntry> parse_entry(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || first != CHECKSUM_DIGITS) return std::nullopt;
    const auto checksum = number(line.substr(0, first), 16);
    const auto size = number(line.substr(first + 1, second - first - 1), 10);
    // Everything after the second space, so a path may itself hold spaces. Two spaces after the
    // checksum leave an empty size, which number refuses.
    const std::string_view path = line.substr(second + 1);
    if (!checksum || !size || !inside_tree(path)) return std::nullopt;
    return ManifestEntry{std::filesystem::path(path), *size, *checksum};
}

bool plain_version(std::string_view version) {
    return !version.empty() && std::all_of(version.begin(), version.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
               c == '+' || c == '~';
    });
}

} // namespace

std::string manifest_text(const Manifest& manifest) {
    std::string text = MANIFEST_HEADING + manifest.version + "\n";
    for (const ManifestEntry& entry : manifest.entries)
        text += hex(entry.checksum) + " " + std::to_string(entry.size) + " " + entry.path.generic_string() + "\n";
    return text;
}

std::optional<Manifest> parse_manifest(std::string_view text) {
    // The loop below sees only lines that end in a newline, so without this test a cut-off last
    // line would be dropped unnoticed. A NUL would end a path early once it is passed on as a C
    // string.
    if (!text.starts_with(MANIFEST_HEADING) || !text.ends_with('\n') || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    Manifest manifest;
    std::set<std::filesystem::path> paths;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        const std::string_view line = text.substr(start, end - start);
        if (start == 0) {
            manifest.version = std::string(line.substr(std::string_view(MANIFEST_HEADING).size()));
            if (!plain_version(manifest.version)) return std::nullopt;
            continue;
        }
        std::optional<ManifestEntry> entry = parse_entry(line);
        // A path listed twice refuses the whole manifest.
        if (!entry || !paths.insert(entry->path).second) return std::nullopt;
        manifest.entries.push_back(std::move(*entry));
    }
    return manifest;
}

std::optional<FileSum> file_sum(const std::filesystem::path& path, std::uint64_t cap) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<FileSum> sum;
    XXH3_state_t state;
    // The kind is asked of the open descriptor, not of the path, so the file checked is the file
    // read. O_NONBLOCK above keeps a pipe without a writer from holding up the open.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && XXH3_64bits_reset(&state) == XXH_OK) {
        unsigned char chunk[1 << 16];
        for (std::uint64_t size = 0;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            // A failed read is ruled out before n is cast to unsigned. A file of exactly cap bytes
            // passes, as its last read adds 0. The sum is set only at the end of the file, so
            // leaving here returns nothing rather than a partial sum.
            if (n < 0 || size + static_cast<std::uint64_t>(n) > cap) break;
            if (n == 0) {
                sum = FileSum{size, XXH3_64bits_digest(&state)};
                break;
            }
            XXH3_64bits_update(&state, chunk, static_cast<std::size_t>(n));
            size += static_cast<std::uint64_t>(n);
        }
    }
    ::close(fd);
    return sum;
}

std::optional<ManifestEntry> manifest_entry(const std::filesystem::path& root, const std::filesystem::path& relative,
                                            std::uint64_t cap) {
    const std::optional<FileSum> sum = file_sum(root / relative, cap);
    if (!sum) return std::nullopt;
    return ManifestEntry{relative, sum->size, sum->checksum};
}
