// Window-system fallback input: raylib's gamepads and keyboard through the
// WindowSystem seam, used by Input::poll when no event-device gamepad is open.

#include <algorithm>
#include <string>

#include "morvik_device_input.hpp"

namespace morvik_device_input {

const std::array<int, KEY_COUNT> KEY_CODES = {
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57,
    265, 264, 263, 262, 257, 32, 256, 259, 258,
    45, 61, 91, 93, 92, 59, 39, 96, 44, 46, 47,
    340, 344, 341, 345, 342, 346, 343, 347,
    290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301,
};

namespace {

constexpr int SLOTS = 4;
// raylib's gamepad button for each digital control 0..14, in control order.
constexpr std::array<int, 15> CONTROL_BUTTONS = {7, 6, 8, 5, 13, 14, 15, 16, 17, 9, 11, 1, 3, 4, 2};
constexpr int LEFT_TRIGGER_AXIS = 4;

// Some backends report an untouched trigger as 0 rather than -1, so raw 0 counts as
// released until the trigger has first moved.
float trigger(float raw, std::uint8_t& history, std::uint8_t bit) {
    if (raw == 0.0f && (history & bit) == 0) return 0.0f;
    history |= bit;
    return std::clamp((raw + 1.0f) * 0.5f, 0.0f, 1.0f);
}

std::uint8_t process_trigger_history = 0;

} // namespace

void read_window_gamepads(WindowSystem& window, std::uint8_t& history, std::vector<WindowGamepad>& pads) {
    std::size_t count = 0;
    for (int slot = 0; slot < SLOTS; ++slot) {
        auto left_bit = static_cast<std::uint8_t>(1u << (2 * slot));
        auto right_bit = static_cast<std::uint8_t>(1u << (2 * slot + 1));
        if (!window.is_gamepad_available(slot)) {
            history &= static_cast<std::uint8_t>(~(left_bit | right_bit));
            continue;
        }
        if (count == pads.size()) pads.emplace_back();
        WindowGamepad& pad = pads[count++];
        pad.state = {};
        // A button let go again since the last poll still counts as held in this one.
        for (std::size_t c = 0; c < CONTROL_BUTTONS.size(); ++c)
            pad.state.controls[c] = window.is_gamepad_button_down(slot, CONTROL_BUTTONS[c]) ||
                                    window.is_gamepad_button_pressed(slot, CONTROL_BUTTONS[c]);
        for (int axis = 0; axis < 4; ++axis)
            pad.state.axes[axis] = std::clamp(window.get_gamepad_axis_movement(slot, axis), -1.0f, 1.0f);
        pad.state.axes[4] = trigger(window.get_gamepad_axis_movement(slot, LEFT_TRIGGER_AXIS), history, left_bit);
        pad.state.axes[5] = trigger(window.get_gamepad_axis_movement(slot, LEFT_TRIGGER_AXIS + 1), history, right_bit);
        const char* name = window.get_gamepad_name(slot);
        // raylib reports a nameless gamepad with an empty string rather than a null pointer.
        bool named = name != nullptr && *name != '\0';
        if (named) {
            sanitize_utf8(name, pad.name);
        } else {
            pad.name.assign("Gamepad ");
            pad.name.push_back(static_cast<char>('1' + slot));
        }
    }
    pads.resize(count);
}

void read_window_gamepads(WindowSystem& window, std::vector<WindowGamepad>& pads) {
    read_window_gamepads(window, process_trigger_history, pads);
}

KeySet read_window_keys(WindowSystem& window) {
    KeySet keys{};
    for (unsigned k = 0; k < KEY_COUNT; ++k)
        if (window.is_key_down(KEY_CODES[k])) add_key(keys, k);
    // A key pressed and released between two polls is only in raylib's queue of presses.
    for (int code = window.get_key_pressed(); code != 0; code = window.get_key_pressed()) {
        auto known = std::find(KEY_CODES.begin(), KEY_CODES.end(), code);
        if (known != KEY_CODES.end()) add_key(keys, static_cast<unsigned>(known - KEY_CODES.begin()));
    }
    return keys;
}

} // namespace morvik_device_input
