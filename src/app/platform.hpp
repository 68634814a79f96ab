#pragma once
// Where the desktop and the browser builds of the game differ: the window,
// frame pacing, who drives the frame loop, making a save durable, and whether
// the menus offer to quit. open_window, run_game and App::step call these;
// the build links desktop.cpp or browser.cpp.

#include <cstdint>
#include <memory>
#include <optional>

struct App;

// Opens the game's one window: the display's size on the desktop; in the
// browser a canvas of the page's size, in device pixels within a budget,
// which then follows the page at every frame.
void create_window(const char* title);

// Interactive mode's frame pacing: 60 frames per second on the desktop. The
// browser paces frames itself, one per animation frame.
void pace_frames();

// Runs the interactive frames until the window closes, the player quits or
// the KELVARO_FRAMES budget is spent, then shuts down. The desktop returns
// after shutdown; the browser returns at once and its animation frames drive
// the loop from then on.
void run_interactive(std::unique_ptr<App> app, std::optional<std::uint64_t> budget);

// After each successful save: the browser copies its save directory into
// IndexedDB. A desktop save is durable once written.
void persist_saves();

// Whether the menus offer to quit the game: the desktop's do; in the browser
// leaving the game is closing its tab.
bool offers_quit();
