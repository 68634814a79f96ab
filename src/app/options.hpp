#pragma once
// Start-up options from the environment. The environment is read here and
// nowhere else in the game shell; everything after start-up gets plain values,
// so tests can build options from a table instead of the process environment.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Looks a variable up: nothing when it is not set, else its raw bytes.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The real process environment.
std::optional<std::string> process_env(const char* name);

struct Options {
    bool preview = false;                     // KELVARO_CAPTURE or KELVARO_BENCH present
    bool swap_ab = false;                     // MORVIK_SWAP_AB is exactly "1"
    bool cn = false;                          // language default is Chinese
    std::optional<std::string> save_dir;      // MORVIK_SAVE_DIR (interactive mode)
    bool audio = true;                        // create the audio set
    bool no_arena = false;                    // KELVARO_NO_ARENA (preview mode)
};

Options read_options(const EnvLookup& env);

// The frame budget of KELVARO_FRAMES: an unsigned decimal number with an
// optional leading '+'; anything else means no limit.
std::optional<std::uint64_t> frame_budget(const EnvLookup& env);

// Milliseconds since the Unix epoch, wrapped to 32 bits; 0 before the epoch.
std::uint32_t clock_seed(std::chrono::system_clock::time_point now);

constexpr std::uint32_t PREVIEW_SEED = 113;
