#pragma once
// The window-system seam: the raylib polling calls of the fallback input, so
// tests can script gamepads, axes, names, keys and presses that came and went
// between two polls. The fallback reads (read_window_gamepads,
// read_window_keys) are called by Input::poll.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "morvik_device_input/types.hpp"

namespace morvik_device_input {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual bool is_gamepad_available(int gamepad) = 0;
    virtual bool is_gamepad_button_down(int gamepad, int button) = 0;
    // Newly down in the window system's last event poll.
    virtual bool is_gamepad_button_pressed(int gamepad, int button) = 0;
    virtual float get_gamepad_axis_movement(int gamepad, int axis) = 0;
    // nullptr or empty when the window system has no name for the gamepad.
    virtual const char* get_gamepad_name(int gamepad) = 0;
    virtual bool is_key_down(int key) = 0;
    // The next key of the queue of keys pressed in the window system's last
    // event poll, released or not; 0 once the queue is empty.
    virtual int get_key_pressed() = 0;
};

// raylib's polling functions; needs raylib's window to be open.
WindowSystem& raylib_window();

// raylib's key code for each KEYS index.
extern const std::array<int, KEY_COUNT> KEY_CODES;

struct WindowGamepad {
    std::string name;
    GamepadState state;
};

// The gamepads the window system reports, in slot order, written over pads,
// reusing its capacity and its names' capacity; a button counts as held when
// it is down or was pressed since the last poll. history is the trigger
// history byte (two bits per slot: the trigger has moved off raw 0).
void read_window_gamepads(WindowSystem& window, std::uint8_t& history, std::vector<WindowGamepad>& pads);
// The same with the process-wide trigger history.
void read_window_gamepads(WindowSystem& window, std::vector<WindowGamepad>& pads);
// The KEYS indices held: down now, or pressed since the last poll, so a tap
// that began and ended between two polls still counts. Empties the queue.
KeySet read_window_keys(WindowSystem& window);

} // namespace morvik_device_input
