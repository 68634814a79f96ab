#pragma once
// How one player's prompts name the buttons: by what the pad they play with
// prints on them, or by the keys of the keyboard mapping. App keeps the
// player's Prompts, its device following every poll (prompt_device), and
// hands it to the HUD in the HudView; every hint the HUD draws asks it.

#include <string_view>

#include "front/pad.hpp"
#include "ui/key_names.hpp"

struct Prompts {
    PromptDevice device = PromptDevice::Pad;
    bool swap = false;  // the pad's A and B are exchanged
    KeyNames keys{};    // the keyboard mapping's names, for PromptDevice::Keyboard

    // What this player's device calls `button`.
    std::string_view button(Button button) const;
    // What it calls the direction buttons: "+" on a pad, the mapped keys on a
    // keyboard, or `arrow_keys` (the label in the player's language) for the arrows.
    std::string_view moves(std::string_view arrow_keys) const;
};
