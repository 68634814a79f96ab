#pragma once
// Bounded reads of files that come from outside the game: the save file (the
// record's load), the HUD font (the Hud's constructor) and every file raylib
// loads (the window's file-data callback). A file someone else put there may
// be a pipe, a device or something huge; none of them may hang the game or
// fill its memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The whole file, or nothing when it cannot be opened or read, is not a
// regular file once opened (a directory, a pipe, a device) or holds more than
// `cap` bytes. Links are followed; opening never blocks.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::size_t cap);
