#pragma once
// Start-up options from the environment, and the asset tree found from where
// the game was started. The environment is read here and nowhere else in the
// game shell; everything after start-up gets plain values (the asset tree
// too: App hands its folders on), so tests can build options from a table and
// temporary directories instead of the process environment.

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

// The asset tree: the first of these that holds fonts/ — assets/ in the
// working directory; assets/ beside the binary (the build tree links the
// source tree's there); share/kelvaro-tennis/assets of the install prefix
// above the binary. The working directory's assets/ when none does.
std::filesystem::path asset_root(const Whereabouts& where);

struct Options {
    bool preview = false;                     // KELVARO_CAPTURE or KELVARO_BENCH present
    bool swap_ab = false;                     // MORVIK_SWAP_AB is exactly "1"
    bool cn = false;                          // language default is Chinese
    std::optional<std::string> save_dir;      // MORVIK_SAVE_DIR (interactive mode)
    bool audio = true;                        // create the audio set
    bool no_arena = false;                    // KELVARO_NO_ARENA (preview mode)
    std::filesystem::path assets;             // the asset tree (asset_root): fonts/, heads/, audio/
    std::optional<std::filesystem::path> font_dir;  // MORVIK_FONT_DIR: the HUD font's directory
};

// With `clip` (a replay written as frames) the preview variables are not
// looked at and there is no audio set: the career is read as in interactive
// mode, for the language.
Options read_options(const EnvLookup& env, const Whereabouts& where, bool clip = false);

// The frame budget of KELVARO_FRAMES: an unsigned decimal number with an
// optional leading '+'; anything else means no limit.
std::optional<std::uint64_t> frame_budget(const EnvLookup& env);

// Milliseconds since the Unix epoch, wrapped to 32 bits; 0 before the epoch.
std::uint32_t clock_seed(std::chrono::system_clock::time_point now);

constexpr std::uint32_t PREVIEW_SEED = 113;
