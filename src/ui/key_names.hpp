#pragma once
// What the HUD's prompts call the buttons for a keyboard player: the keys the
// active mapping binds to them, by their keycap names, and when to use them
// rather than the pad's printed names. App builds the names once from the
// input configuration and decides every frame from the polled Frame; the Hud
// looks a pad name up in them while drawing.

#include <string>
#include <string_view>

#include "morvik_device_input.hpp"

// A keyboard player's names for the buttons the prompts mention: the first key
// bound to each, or "-" for a button with no key.
struct KeyNames {
    std::string a, b, x, r, start, select;
    // The keys of Up, Left, Down and Right: their letters run together ("WASD"),
    // or with slashes between longer names; empty for the arrow keys, which the
    // HUD names with its ARROW_KEYS label.
    std::string moves;
};

KeyNames key_names(const morvik_device_input::Config& config);

// The keyboard's name for the pad button `pad_name` ("A", "B", "X", "R",
// "START", "SELECT"); any other name is returned as it is.
std::string_view key_name(const KeyNames& keys, std::string_view pad_name);

// Keyboard names while no gamepad is connected, or while the keyboard spoke last.
bool keyboard_prompts(const morvik_device_input::Frame& frame);
