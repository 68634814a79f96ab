#include "ui/key_names.hpp"

#include <algorithm>
#include <array>

namespace input = morvik_device_input;

namespace {

std::string first_key(const input::Config& config, input::Button button) {
    const std::vector<std::string_view> labels = input::key_labels(config, button);
    return labels.empty() ? "-" : std::string(labels.front());
}

// Up, Left, Down, Right: the order a player reads W, A, S, D in.
std::string move_keys(const input::Config& config) {
    constexpr std::array<input::Button, 4> MOVES{input::Button::Up, input::Button::Left, input::Button::Down,
                                                 input::Button::Right};
    constexpr std::array<std::string_view, 4> ARROWS{"UP", "LEFT", "DOWN", "RIGHT"};
    std::array<std::string, 4> names;
    for (std::size_t i = 0; i < MOVES.size(); ++i) names[i] = first_key(config, MOVES[i]);
    if (std::equal(names.begin(), names.end(), ARROWS.begin())) return {};
    const bool letters = std::all_of(names.begin(), names.end(), [](const std::string& n) { return n.size() == 1; });
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() || letters ? "" : "/") + name;
    return joined;
}

} // namespace

KeyNames key_names(const input::Config& config) {
    return {first_key(config, input::Button::A),      first_key(config, input::Button::B),
            first_key(config, input::Button::X),      first_key(config, input::Button::R1),
            first_key(config, input::Button::Start),  first_key(config, input::Button::Select),
            move_keys(config)};
}

std::string_view key_name(const KeyNames& keys, std::string_view pad_name) {
    if (pad_name == "A") return keys.a;
    if (pad_name == "B") return keys.b;
    if (pad_name == "X") return keys.x;
    if (pad_name == "R") return keys.r;
    if (pad_name == "START") return keys.start;
    if (pad_name == "SELECT") return keys.select;
    return pad_name;
}

bool keyboard_prompts(const input::Frame& frame) {
    return frame.keyboard_active || frame.last_device == input::DeviceKind::Keyboard;
}
