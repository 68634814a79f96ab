/*
 * Names the keys for the HUD's prompts from the input configuration. key_names must fill every
 * button before it calls move_keys, which reads those names back through key_name. The names are
 * stored as strings of their own, and key_name returns a view into them, valid only while the
 * KeyNames lives unchanged.
 */
#include "ui/key_names.hpp"

#include <algorithm>

namespace input = morvik_device_input;

namespace {

std::string first_key(const input::Config& config, input::Button button) {
    const std::vector<std::string_view> labels = input::key_labels(config, button);
    return labels.empty() ? "-" : std::string(labels.front());
}

// Up, Left, Down, Right: the order a player reads W, A, S, D in.
std::string move_keys(const KeyNames& keys) {
    constexpr std::array<input::Button, 4> MOVES{input::Button::Up, input::Button::Left, input::Button::Down,
                                                 input::Button::Right};
    constexpr std::array<std::string_view, 4> ARROWS{"UP", "LEFT", "DOWN", "RIGHT"};
    std::array<std::string_view, 4> names;
    for (std::size_t i = 0; i < MOVES.size(); ++i) names[i] = key_name(keys, MOVES[i]);
    if (std::equal(names.begin(), names.end(), ARROWS.begin())) return {};
    // Length is counted in bytes, and an unbound "-" also counts as one. One longer name puts
    // slashes between all four, as in "W/A/S/SPACE".
    const bool letters = std::all_of(names.begin(), names.end(), [](std::string_view n) { return n.size() == 1; });
    std::string joined;
    for (std::string_view name : names) joined.append(joined.empty() || letters ? "" : "/").append(name);
    return joined;
}

} // namespace

KeyNames key_names(const input::Config& config) {
    KeyNames keys;
    for (input::Button button : input::Button::ALL) keys.buttons[button] = first_key(config, button);
    keys.moves = move_keys(keys);
    return keys;
}

std::string_view key_name(const KeyNames& keys, input::Button button) { return keys.buttons[button]; }
