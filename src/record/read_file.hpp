#pragma once
// Bounded reads of files that come from outside the game: the save file (the
// record's load), the HUD font (the Hud's constructor) and every file raylib
// loads (the window's file-data callback). A file someone else put there may
// be a pipe, a device or something huge; none of them may hang the game or
// fill its memory. The asset loaders also say what is wrong with a file they
// cannot use, in the same few words everywhere.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The largest asset file read: what raylib is given to read for itself (the
// window's file-data callback) and what the asset check hashes.
inline constexpr std::size_t MAX_ASSET_BYTES = std::size_t{256} << 20;

// The whole file, or nothing when it cannot be opened or read, is not a
// regular file once opened (a directory, a pipe, a device) or holds more than
// `cap` bytes. Links are followed; opening never blocks.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::size_t cap);

// What keeps `path` from being a file the game can read, in a few words ("no
// such file", "a directory, not a file", "a pipe, not a file", "a device, not
// a file", "empty", "larger than 256 MiB", or the system's reason); nothing
// when it is a non-empty regular file of at most `cap` bytes that opens.
// Links are followed; nothing is read.
std::optional<std::string> file_fault(const std::filesystem::path& path, std::size_t cap);
