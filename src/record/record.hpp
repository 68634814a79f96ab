#pragma once
// The career record: best rally, cup trophies, comfort settings and language,
// packed into one 32-bit number and kept in the save file "career.v1".
// The entry point loads it once; App::step saves it whenever the Tour marks
// it changed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct Record {
    std::uint32_t best = 0;    // longest rally ever reached
    std::uint32_t crowns = 0;  // cup trophies won
    bool quiet = false;        // music off
    bool mute = false;         // sound effects off
    bool calm = false;         // reduced motion
    bool cn = false;           // Chinese interface

    static Record decode(std::optional<std::uint32_t> raw, bool cn);
    std::uint32_t encode() const;

    friend bool operator==(const Record&, const Record&) = default;
};

// Where the save file lives. `save_dir` is the value of MORVIK_SAVE_DIR when
// it is set; otherwise the default directory "target/save" is used.
std::filesystem::path save_path(const std::optional<std::string>& save_dir);

// Parses the save file's text: an unsigned 32-bit decimal number with an
// optional leading '+', surrounded by any white space.
std::optional<std::uint32_t> parse_saved_number(const std::string& text);

// The largest save file read; a real one holds at most ten digits.
inline constexpr std::size_t MAX_SAVE_BYTES = std::size_t{64} << 10;

// The record in the save file, or the default with the language default `cn`
// when the file is missing, unreadable, not a regular file, longer than
// MAX_SAVE_BYTES or not a number.
Record load(const std::filesystem::path& path, bool cn);

// Writes the record through a temporary file and an atomic rename. On failure
// it reports one line on standard error and returns false.
bool save(const Record& record, const std::filesystem::path& path);
