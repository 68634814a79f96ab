/*
 * Picks the words for a prompt: the mapping's key names on a keyboard, the pad's own marks
 * otherwise.
 */
#include "ui/prompts.hpp"

#include "ui/layout.hpp"

std::string_view Prompts::button(Button button) const {
    return device == PromptDevice::Keyboard ? key_name(keys, button) : button_name(button, swap);
}

std::string_view Prompts::moves(std::string_view arrow_keys) const {
    if (device != PromptDevice::Keyboard) return "+";
    return keys.moves.empty() ? arrow_keys : std::string_view(keys.moves);
}
