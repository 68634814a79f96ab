#pragma once
// Replacing a file so that a reader finds the old bytes or the new, never a
// part of them: the bytes go to a temporary file beside it, which is then
// renamed over it. The career save, replay files and the asset tools write
// through here.

#include <cstddef>
#include <filesystem>
#include <span>

// Writes `bytes` to `temporary`, created afresh and flushed to disk, renames
// it over `path` and flushes the folder, so the new entry survives a power
// cut. Whatever lay at `temporary` (a stale file, a link, a pipe, an empty
// directory) is removed, never opened or followed. On failure returns false
// with errno telling why; `path` is then untouched, and a temporary file this
// call created is gone.
bool write_atomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                      const std::filesystem::path& temporary);

// A temporary name beside `path` that no other process writing the same
// folder picks: the process id follows ".tmp.".
std::filesystem::path private_temporary(const std::filesystem::path& path);
