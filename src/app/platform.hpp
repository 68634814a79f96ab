#pragma once
// Where the desktop and the browser builds of the game differ: the window,
// frame pacing, who drives the frame loop, making a save durable, work kept
// off the frames and whether the menus offer to quit. open_window, run_game,
// App::step and the replay shelf call these; the build links desktop.cpp or
// browser.cpp.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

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

// Runs `job`, which may wait on the disk, away from the frames: on the desktop
// on a thread of its own, returned for the caller to join. The browser has no
// threads and runs it at once; its files live in memory until persist_saves.
std::thread off_the_frame(std::function<void()> job);

// How many processors this process may run on: on the desktop those it is
// allowed (taskset, a container's share), which may be fewer than the
// machine's; the browser's one thread.
std::size_t usable_cores();

// Whether the menus offer to quit the game: the desktop's do; in the browser
// leaving the game is closing its tab.
bool offers_quit();
