#pragma once
// The application record and the frame loop. The entry point builds one App
// on the heap, runs the loop (or hands the App to the preview driver) and
// releases the App's fields in declaration order at shutdown.

#include "options.hpp"
#include "record.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

struct App {
    Record record;
    std::filesystem::path save_file;  // where App::step saves the record
    double last_time = 0.0;           // GetTime at the previous frame

    // One frame of game logic.
    void step(float dt, bool preview);
};

// The frame time handed to the game: never negative, at most 75 ms, so a slow
// frame slows the game down rather than making it jump.
float clamp_frame_time(double now, double previous);

// The whole program: start-up, loop or preview driver, shutdown. Returns the
// process exit status.
int run_game(const EnvLookup& env);
