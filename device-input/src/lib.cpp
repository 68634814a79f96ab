// The vocabulary tables and the pure mapping step.

#include <algorithm>
#include <span>
#include <cmath>

#include "morvik_device_input.hpp"

namespace morvik_device_input {

// Defines the names behind the action, control and key indices, and maps held keys and gamepad
// states to buttons, triggers and sticks. map_input merges the gamepads into one, gives each
// button the strongest of its bound keys and controls, then fills each stick from the keyboard or,
// if that is neutral, from the merged axes. Nothing is kept between calls, so it can run several
// times per poll on different sources. A name's position is its index, so reordering a table
// changes what the code reads.
const std::array<std::string_view, ACTION_COUNT> ACTIONS = {
    "up", "down", "left", "right", "a", "b", "x", "y", "l1", "r1", "l2", "r2",
    "select", "start", "l3", "r3",
    "left_stick_up", "left_stick_down", "left_stick_left", "left_stick_right",
    "right_stick_up", "right_stick_down", "right_stick_left", "right_stick_right",
};

// CODE_TABLE in evdev.cpp writes controls by these positions. The two triggers at the end are read
// from axes 4 and 5 instead.
const std::array<std::string_view, CONTROL_COUNT> GAMEPAD_CONTROLS = {
    "south", "east", "west", "north", "back", "guide", "start", "left_stick", "right_stick",
    "left_shoulder", "right_shoulder", "dpad_up", "dpad_down", "dpad_left", "dpad_right",
    "left_trigger", "right_trigger",
};

// Must stay in step with KEY_LABELS, which is looked up with the same index.
const std::array<std::string_view, KEY_COUNT> KEYS = {
    "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM",
    "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter", "Space", "Escape", "Backspace", "Tab",
    "Minus", "Equal", "BracketLeft", "BracketRight", "Backslash", "Semicolon", "Quote", "Backquote",
    "Comma", "Period", "Slash",
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight", "MetaLeft", "MetaRight",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

namespace {

// Indexed like KEYS.
constexpr std::array<std::string_view, KEY_COUNT> KEY_LABELS = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "UP", "DOWN", "LEFT", "RIGHT", "ENTER", "SPACE", "ESC", "BACKSPACE", "TAB",
    "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/",
    "L-SHIFT", "R-SHIFT", "L-CTRL", "R-CTRL", "L-ALT", "R-ALT", "L-META", "R-META",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

constexpr unsigned LEFT_TRIGGER = 15;
constexpr unsigned RIGHT_TRIGGER = 16;
constexpr std::size_t FIRST_STICK_ACTION = 16; // up, down, left, right of the left stick, then the right

// Combines pads so that any of them can press a control. Each axis is chosen on its own by
// magnitude with its sign kept: -0.8 beats 0.5, and a stick's x and y may come from different
// pads. No gamepads gives a default state.
GamepadState merge(std::span<const GamepadState> gamepads) {
    GamepadState merged;
    for (const GamepadState& state : gamepads) {
        for (std::size_t c = 0; c < CONTROL_COUNT; ++c) merged.controls[c] = merged.controls[c] || state.controls[c];
        // Strictly greater, so among equal magnitudes the earliest gamepad wins.
        for (std::size_t a = 0; a < merged.axes.size(); ++a)
            if (std::fabs(state.axes[a]) > std::fabs(merged.axes[a])) merged.axes[a] = state.axes[a];
    }
    return merged;
}

bool any_key(const std::vector<unsigned>& keys, const KeySet& held) {
    return std::any_of(keys.begin(), keys.end(), [&](unsigned key) { return has_key(held, key); });
}

// Puts triggers and buttons on one 0..1 scale, so a binding can name either kind.
float control_value(const GamepadState& merged, unsigned control) {
    if (control == LEFT_TRIGGER) return merged.axes[4];
    if (control == RIGHT_TRIGGER) return merged.axes[5];
    return merged.controls[control] ? 1.0f : 0.0f;
}

// Actions from base on are up, down, left, right, with base 16 for the left stick and 20 for the
// right. Down and right are positive, opposite keys cancel to 0, and a diagonal gives 1 on both
// axes.
XY keyboard_stick(const Config& config, const KeySet& keys, std::size_t stick) {
    std::size_t base = FIRST_STICK_ACTION + 4 * stick;
    auto held = [&](std::size_t offset) { return any_key(config.keyboard[base + offset], keys) ? 1.0f : 0.0f; };
    return {held(3) - held(2), held(1) - held(0)};
}

// Works on the stick's length, so direction is kept, and rescales the rest to start at 0. With a
// deadzone of 0.2, (0.6, 0) becomes 0.4 / 0.8 = 0.5. A corner of (1, 1) is cut to length 1, about
// (0.71, 0.71).
XY radial_deadzone(XY stick, float deadzone) {
    float m = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    // For a deadzone of 0 or more this also catches a centred stick, whose zero length would be a
    // divisor below.
    if (m <= deadzone) return {};
    float scale = std::min((m - deadzone) / (1.0f - deadzone), 1.0f) / m;
    return {stick.x * scale, stick.y * scale};
}

} // namespace

// An index past the table gives an empty view.
std::string_view key_label(unsigned key) { return key < KEY_COUNT ? KEY_LABELS[key] : std::string_view(); }

// Labels follow the order of the bindings in the configuration.
std::vector<std::string_view> key_labels(const Config& config, Button button) {
    std::vector<std::string_view> out;
    for (unsigned key : config.keyboard[button]) out.push_back(key_label(key));
    return out;
}

Mapped map_input(const Config& config, const RawInput& raw) { return map_input(config, raw.keys, raw.gamepads); }

Mapped map_input(const Config& config, const KeySet& keys, std::span<const GamepadState> gamepads) {
    GamepadState merged = merge(gamepads);
    Mapped out;
    for (std::size_t b = 0; b < BUTTON_COUNT; ++b) {
        float v = any_key(config.keyboard[b], keys) ? 1.0f : 0.0f;
        for (unsigned control : config.gamepad[b]) v = std::max(v, control_value(merged, control));
        // Buttons switch at half travel while the triggers below keep the analog value: L2 bound
        // to a left trigger at 0.3 is not pressed, yet triggers[0] is 0.3.
        out.buttons[b] = v >= 0.5f;
        if (b == Button::L2) out.triggers[0] = v;
        if (b == Button::R2) out.triggers[1] = v;
    }
    for (std::size_t s = 0; s < 2; ++s) {
        XY steered = keyboard_stick(config, keys, s);
        // A steering key replaces the gamepad's stick entirely and skips the deadzone. If opposite
        // keys cancel out on both axes, the gamepad is used.
        if (steered.x != 0.0f || steered.y != 0.0f) {
            out.raw_sticks[s] = steered;
            out.sticks[s] = steered;
            continue;
        }
        // The raw value stays available without the deadzone applied.
        out.raw_sticks[s] = {merged.axes[2 * s], merged.axes[2 * s + 1]};
        out.sticks[s] = radial_deadzone(out.raw_sticks[s], config.deadzones[s]);
    }
    return out;
}

} // namespace morvik_device_input
