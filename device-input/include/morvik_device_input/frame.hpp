#pragma once
// One poll's result: the logical buttons and sticks of the mapped input and of
// each kind of device, the presses latched between polls, the system keys and
// who spoke last. Input::poll fills it; the game's Pad reads it. With the
// buttons of types.hpp it is the library's vocabulary, which needs none of its
// device layers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "morvik_device_input/types.hpp"

namespace morvik_device_input {

struct XY {
    float x = 0.0f;
    float y = 0.0f; // positive is down
};

struct Mapped {
    std::array<bool, BUTTON_COUNT> buttons{};
    std::array<XY, 2> raw_sticks{};
    std::array<XY, 2> sticks{};
    std::array<float, 2> triggers{}; // L2, R2
};

// The kind of device that gave the most recent input.
enum class DeviceKind : std::uint8_t { None, Keyboard, Gamepad };

struct Frame {
    std::vector<std::string> devices;
    Mapped mapped;
    Mapped keyboard;
    Mapped gamepad;
    std::array<bool, BUTTON_COUNT> latched{};
    std::array<bool, 3> system_held{};    // volume up, volume down, power
    std::array<bool, 3> system_pressed{}; // the same, pressed since the previous poll
    std::array<bool, 2> volume_keys_held{};
    bool guide = false;
    bool keyboard_active = false;
    // The keys of KEYS held or pressed in this poll, bound or not (the shell's
    // own keys, such as a full-screen toggle, are among them); empty while a
    // gamepad shuts the keyboard out.
    KeySet keys{};
    // Who spoke last: a key held or tapped, or a gamepad button, trigger or stick
    // past its deadzone. Kept from poll to poll; None until the first input.
    DeviceKind last_device = DeviceKind::None;

    bool active(Button button) const {
        auto i = static_cast<unsigned>(button);
        return mapped.buttons[i] || latched[i];
    }
};

} // namespace morvik_device_input
