#pragma once
// raylib's side of the game shell: its log on standard error, its own file
// reads bounded like the game's, the keys that toggle full screen and the
// pointer's presses on menu items. open_window sets the first two up before
// the window opens; the frame loop checks the keys and the pointer every frame.

#include <cstddef>
#include <cstdint>

#include "front/pad.hpp"
#include "record/read_file.hpp"
#include "morvik_device_input.hpp"

struct Tour;

// raylib's lines in its own "WARNING: ..." form, one per message, on standard
// error, so standard output stays for the preview's result lines.
void route_raylib_log();

// Every file raylib reads for itself (images, sounds, fonts loaded by name)
// through the game's bounded read: a regular file of at most MAX_ASSET_BYTES,
// opened without blocking, so a pipe or a device in assets/ cannot hang or
// flood the game; raylib reports any other file as unreadable.
void bound_raylib_file_reads();

// What toggles full screen: F11, or Enter pressed with an Alt key down.
struct ScreenKeys {
    bool f11_pressed = false;
    bool enter_pressed = false;
    bool alt_down = false;
};
bool toggles_full_screen(const ScreenKeys& keys);

// This frame's ScreenKeys: raylib's own key state, and the keys the input
// library saw held or tapped in this poll (`keys`, against the last poll's
// `last`), so a tap that came and went between two frames still counts; an Alt
// held in the last poll still counts as down.
ScreenKeys screen_keys(const morvik_device_input::KeySet& keys, const morvik_device_input::KeySet& last);

// Full screen on or off, borderless over the window's monitor.
void toggle_full_screen();

// The pad the game gets while buttons pressed with the full-screen keys (Enter
// is also a confirm key) are kept away from it: `swallowed` holds them from the
// frame of the toggle until each is let go.
Pad without_swallowed(Pad pad, std::uint32_t& swallowed);

// The pad with this frame's click or tap on a menu item of the tour's screen
// (as the HUD lays it out in a width x height window) added: the item's row
// and its button, pressed for this frame only. The App keeps the pad without
// it, so the devices' next presses are judged against the devices alone.
Pad with_pointer(Pad pad, const Tour& tour, int width, int height);
