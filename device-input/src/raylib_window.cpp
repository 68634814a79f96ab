// The production WindowSystem: raylib's own polling functions. The only file of
// the library that includes raylib.

#include <raylib.h>

#include "morvik_device_input.hpp"

namespace morvik_device_input {
namespace {

// Forwards each WindowSystem query to the raylib function that answers it, so the input code can
// poll a window without including raylib itself. The object holds no data of its own; the answers
// come from the state raylib keeps.
class RaylibWindow final : public WindowSystem {
public:
    bool is_gamepad_available(int gamepad) override { return IsGamepadAvailable(gamepad); }
    bool is_gamepad_button_down(int gamepad, int button) override { return IsGamepadButtonDown(gamepad, button); }
    bool is_gamepad_button_pressed(int gamepad, int button) override {
        return IsGamepadButtonPressed(gamepad, button);
    }
    float get_gamepad_axis_movement(int gamepad, int axis) override { return GetGamepadAxisMovement(gamepad, axis); }
    const char* get_gamepad_name(int gamepad) override { return GetGamepadName(gamepad); }
    bool is_key_down(int key) override { return IsKeyDown(key); }
    // Takes one press off raylib's queue; 0 means the queue is empty, so callers loop until then.
    int get_key_pressed() override { return GetKeyPressed(); }
};

} // namespace

WindowSystem& raylib_window() {
    static RaylibWindow window;
    return window;
}

} // namespace morvik_device_input
