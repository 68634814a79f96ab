#pragma once
// The input library's vocabulary: logical actions and buttons, gamepad control
// names, key names, and the unmapped input of one poll. Used by every layer of
// the library and by the game's Pad.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace morvik_device_input {

// The logical actions, keys of the mapping document; the first 16 are the buttons.
inline constexpr std::size_t ACTION_COUNT = 24;
inline constexpr std::size_t BUTTON_COUNT = 16;
extern const std::array<std::string_view, ACTION_COUNT> ACTIONS;

// Ordinal = action index = bit index in every button mask. A struct around the
// enumeration so that Button::ALL sits beside Button::A.
struct Button {
    enum Value : unsigned { Up, Down, Left, Right, A, B, X, Y, L1, R1, L2, R2, Select, Start, L3, R3 };
    static const std::array<Button, BUTTON_COUNT> ALL; // in ordinal order

    constexpr Button(Value v) : value(v) {}
    constexpr operator Value() const { return value; }
    Value value;
};
inline constexpr std::array<Button, BUTTON_COUNT> Button::ALL = {
    Button::Up, Button::Down, Button::Left, Button::Right, Button::A, Button::B,
    Button::X, Button::Y, Button::L1, Button::R1, Button::L2, Button::R2,
    Button::Select, Button::Start, Button::L3, Button::R3,
};

// Gamepad controls by index; 15 and 16 are the analog triggers (axes 4 and 5).
inline constexpr std::size_t CONTROL_COUNT = 17;
extern const std::array<std::string_view, CONTROL_COUNT> GAMEPAD_CONTROLS;

// The 76 keyboard "code" names; a key is its index here.
inline constexpr std::size_t KEY_COUNT = 76;
extern const std::array<std::string_view, KEY_COUNT> KEYS;

// A key's name as its keycap prints it, in upper-case ASCII ("SPACE", "I", "UP"),
// for the prompts a keyboard player reads.
std::string_view key_label(unsigned key);

// Exact, case-sensitive name lookups into KEYS and GAMEPAD_CONTROLS.
std::optional<unsigned> key_index(std::string_view name);
std::optional<unsigned> control_index(std::string_view name);

// Bit i of word 0 is key i, bit i of word 1 is key 64 + i.
using KeySet = std::array<std::uint64_t, 2>;
inline bool has_key(const KeySet& keys, unsigned key) { return (keys[key / 64] >> (key % 64)) & 1u; }
inline void add_key(KeySet& keys, unsigned key) { keys[key / 64] |= std::uint64_t{1} << (key % 64); }

struct GamepadState {
    // left x, left y, right x, right y (-1..1, y down), left trigger, right trigger (0..1)
    std::array<float, 6> axes{};
    std::array<bool, CONTROL_COUNT> controls{};
};

struct RawInput {
    KeySet keys{};
    std::vector<GamepadState> gamepads;
};

} // namespace morvik_device_input
