#pragma once
// A replay file read from disk and checked, for everything that opens one by
// name: kelvaro-sim --replay, the game's --replay and its REPLAYS list. The
// read is bounded (a regular file of at most MAX_REPLAY_BYTES, opened without
// blocking), so a pipe, a device or a huge file is refused, never waited on.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "replay/read.hpp"
#include "replay/replay.hpp"

// Why a file gave no replay.
struct Unloaded {
    bool opened = false; // false: there was nothing to read (no such file, not a regular file)
    Fault fault = Fault::Foreign;
    std::string message; // one line, for example "cannot open: No such file or directory"
};

std::variant<Replay, Unloaded> load_replay_file(const std::filesystem::path& path);
