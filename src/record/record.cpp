/*
 * Packs the career record into one number and keeps it as decimal text. In load, a failed read or
 * parse becomes an empty optional, from which decode builds the default record. encode and decode
 * share the bit constants below, and changing one would alter the meaning of files already saved.
 */
#include "record/record.hpp"

#include "core/atomic_write.hpp"
#include "core/decimal.hpp"
#include "core/utf8.hpp"
#include "record/read_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <system_error>

namespace {

// best takes bits 0 to 11, crowns 12 to 23, and the flags start at 24. A best of 7 with 2 crowns
// and mute set is 7 + 8192 + 33554432 = 33562631.
constexpr std::uint32_t FIELD_MAX = 4095;
constexpr int CROWNS_SHIFT = 12;
constexpr std::uint32_t QUIET_BIT = 1u << 24;
constexpr std::uint32_t MUTE_BIT = 1u << 25;
constexpr std::uint32_t CALM_BIT = 1u << 26;
constexpr std::uint32_t CN_BIT = 1u << 27;

void report_save_failure(const std::string& reason) {
    std::fprintf(stderr, "Unable to save progress: %s\n", reason.c_str());
}

} // namespace

Record Record::decode(std::optional<std::uint32_t> raw, bool cn) {
    Record record;
    if (!raw) {
        // The argument cn counts only here; a saved number, even 0, sets the language by its own
        // bit.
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
    // Clamped, not masked: 5000 is stored as 4095, where a mask would leave 904 and no limit would
    // spill into crowns.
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
    // A bare file name has an empty parent, and there is nothing to create.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            report_save_failure(error.message());
            return false;
        }
    }
    std::filesystem::path temporary = path;
    // career.v1 gets career.tmp beside it, since a rename cannot cross file systems.
    temporary.replace_extension("tmp");
    const std::string text = std::to_string(record.encode());
    if (!write_atomically(path, std::as_bytes(std::span(text)), temporary)) {
        // errno is read before another call can overwrite it.
        report_save_failure(std::strerror(errno));
        return false;
    }
    return true;
}
