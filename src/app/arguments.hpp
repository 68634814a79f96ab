#pragma once
// The game's command line. The game is configured by environment variables;
// its arguments only open a replay: `--replay FILE` starts straight into its
// playback (the desktop entry passes a .kreplay file this way), and with
// `--frames DIR` every frame of that playback is written into DIR as a PNG,
// 60 to a second of play, after which the game ends.

#include <filesystem>
#include <optional>
#include <span>

struct Arguments {
    std::optional<std::filesystem::path> replay; // --replay FILE
    std::optional<std::filesystem::path> frames; // --frames DIR, only with --replay
};

inline constexpr const char* ARGUMENTS_USAGE = "usage: kelvaro-tennis [--replay FILE [--frames DIR]]";

// The arguments after the program's name; nothing when they are not of the
// usage's form (an unknown option, a missing value, an option given twice).
std::optional<Arguments> parse_arguments(std::span<const char* const> args);
