#pragma once
// Writing a replay file the way the career save is written (core's
// write_atomically): into a fresh temporary file beside it, flushed, then
// renamed over the name, so that a reader (the replay list, a crash in
// between) never sees a partial file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

// Creates the directory if needed. Nothing on success, else the reason, for
// example "No space left on device".
std::optional<std::string> write_replay_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
