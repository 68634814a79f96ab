#pragma once
// What the HUD's prompts call the buttons for a keyboard player: the keys the
// active mapping binds to them, by their keycap names. App builds the names
// once from the input configuration and keeps them in the player's Prompts.

#include <array>
#include <string>
#include <string_view>

#include "morvik_device_input.hpp"

struct KeyNames {
    // Per button, in Button order: the first key bound to it, or "-" when no key is.
    std::array<std::string, morvik_device_input::BUTTON_COUNT> buttons;
    // The keys of Up, Left, Down and Right: their letters run together ("WASD"),
    // or with slashes between longer names; empty for the arrow keys, which the
    // HUD names with its ARROW_KEYS label.
    std::string moves;
};

KeyNames key_names(const morvik_device_input::Config& config);

// The keyboard's name for `button`.
std::string_view key_name(const KeyNames& keys, morvik_device_input::Button button);
