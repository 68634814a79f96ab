#pragma once
// A replay written as a clip: `kelvaro-tennis --replay FILE --frames DIR`.
// The entry point hands the App, already on the Watch screen, to write_clip,
// which plays the replay to its end at the fixed pace of 60 frames a second
// and writes every frame drawn as a PNG for any video tool to join.

#include <filesystem>

struct App;

// Frames of a clip, whatever the window's size.
inline constexpr int CLIP_WIDTH = 1280;
inline constexpr int CLIP_HEIGHT = 720;

// DIR/frame-000001.png, frame-000002.png, ... one per frame while the
// playback lasts, then one line on standard output: "N frames in DIR".
// Returns the exit status: 0, or 1 after a line on standard error when the
// directory cannot be made or a frame cannot be written.
int write_clip(App& app, const std::filesystem::path& dir);
