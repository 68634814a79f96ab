#pragma once
// Start-up options from the environment, and where the game was started from
// (app/assets.hpp finds the asset tree by it). The environment is read here and
// nowhere else in the game shell; everything after start-up gets plain values,
// so tests can build options from a table and temporary directories instead of
// the process environment.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Looks a variable up: nothing when it is not set, else its raw bytes.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The real process environment.
std::optional<std::string> process_env(const char* name);

// Where the running game sits, for finding its asset tree.
struct Whereabouts {
    std::filesystem::path working;  // the working directory
    std::filesystem::path program;  // the directory holding the game binary
};

// The process's own: its working directory and the directory of /proc/self/exe.
Whereabouts process_whereabouts();

struct Options {
    bool preview = false;                     // KELVARO_CAPTURE or KELVARO_BENCH present
    bool swap_ab = false;                     // MORVIK_SWAP_AB is exactly "1"
    bool cn = false;                          // language default is Chinese
    std::optional<std::string> save_dir;      // MORVIK_SAVE_DIR (interactive mode)
    bool audio = true;                        // create the audio set
    bool no_arena = false;                    // KELVARO_NO_ARENA (preview mode)
    std::optional<std::filesystem::path> font_dir;  // MORVIK_FONT_DIR: the HUD font's directory
    std::optional<std::string> input_config;        // MORVIK_INPUT_CONFIG: the mapping document
};

Options read_options(const EnvLookup& env);

// The frame budget of KELVARO_FRAMES: an unsigned decimal number with an
// optional leading '+'; anything else means no limit.
std::optional<std::uint64_t> frame_budget(const EnvLookup& env);

// Milliseconds since the Unix epoch, wrapped to 32 bits; 0 before the epoch.
std::uint32_t clock_seed(std::chrono::system_clock::time_point now);

constexpr std::uint32_t PREVIEW_SEED = 113;
