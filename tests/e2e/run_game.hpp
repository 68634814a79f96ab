#pragma once
// Runs the real game binary with extra environment variables and collects
// its exit status, standard output (where raylib logs) and standard error. The display comes from the test's own
// environment (scripts/test runs the e2e label under Xvfb).

#include <functional>
#include <map>
#include <string>
#include <vector>

struct GameRun {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string output;  // everything written to standard output
    std::string errors;  // everything written to standard error
};

struct GameOptions {
    std::string program = KELVARO_BINARY_DIR "/kelvaro-tennis";
    std::string working_dir{};                  // empty: the test's own
    std::map<std::string, std::string> vars{};  // added to the inherited environment
    std::vector<std::string> unset{};         // removed from it
    // Keys (xdotool names) each held for a quarter of a second, one after the
    // other, once the game's window is up.
    std::vector<std::string> keys{};
    // Called with the game's X window once it is up, before any key is typed.
    std::function<void(unsigned long window)> on_window{};
};

GameRun run_game_binary(const GameOptions& options);
