#pragma once
// Runs the real game binary with extra environment variables and collects its
// exit status, standard output and standard error. Without keys or a window
// check it uses the test's own display (scripts/test runs the e2e label under
// Xvfb); with them it runs under an X server of its own, so no other test can
// take its keyboard focus, and types each key once the game's window polls its
// events. Every run ends within TIME_LIMIT seconds.

#include <functional>
#include <map>
#include <string>
#include <vector>

struct GameRun {
    int status = -1;     // exit status, or -1 when it did not exit normally (124: the time limit)
    std::string output;  // everything written to standard output
    std::string errors;  // everything written to standard error
    std::string typing;  // what the typing wrote to standard error when it failed
};

// A look at the game's window once the keys before it are typed, and the keys
// typed after it.
using WindowLook = std::function<void(const std::string& display, unsigned long window)>;
struct KeysAfter {
    WindowLook look;
    std::vector<std::string> keys;
};

struct GameOptions {
    std::string program = KELVARO_BINARY_DIR "/kelvaro-tennis";
    std::vector<std::string> args{};            // the command line after the program's name
    std::string working_dir{};                  // empty: the test's own
    std::map<std::string, std::string> vars{};  // added to the inherited environment
    std::vector<std::string> unset{};           // removed from it
    // Keys (xdotool names) tapped one after the other, each in a poll of its own.
    std::vector<std::string> keys{};
    // Called with the run's X display and the game's window once it is up,
    // before any key is typed.
    WindowLook on_window{};
    // After `keys`, in turn: each look, then its keys.
    std::vector<KeysAfter> then{};
};

GameRun run_game_binary(const GameOptions& options);
