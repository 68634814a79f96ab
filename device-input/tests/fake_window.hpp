#pragma once
// A scripted window system: four gamepad slots with buttons, axes and names, a
// set of held raylib key codes, the presses of the last event poll (which may
// have been released again), and a count of every call made.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "morvik_device_input/window.hpp"

namespace morvik_device_input::testing {

struct FakeGamepad {
    bool available = false;
    std::set<int> buttons;           // raylib gamepad buttons held
    std::array<float, 6> axes{};     // raylib axes 0..5
    std::optional<std::string> name; // none: the window system has no name
    std::set<int> pressed{};         // raylib gamepad buttons newly down in the last event poll
};

class FakeWindow final : public WindowSystem {
public:
    std::array<FakeGamepad, 4> gamepads;
    std::set<int> keys;              // raylib key codes held
    std::vector<int> pressed_keys;   // raylib's queue of keys pressed in the last event poll, oldest first
    int gamepad_calls = 0;
    int key_calls = 0;

    // A key pressed and released again before the next poll: queued, never held.
    void tap(int key) { pressed_keys.push_back(key); }

    bool is_gamepad_available(int gamepad) override {
        ++gamepad_calls;
        return gamepads.at(gamepad).available;
    }
    bool is_gamepad_button_down(int gamepad, int button) override {
        ++gamepad_calls;
        return gamepads.at(gamepad).buttons.count(button) != 0;
    }
    bool is_gamepad_button_pressed(int gamepad, int button) override {
        ++gamepad_calls;
        return gamepads.at(gamepad).pressed.count(button) != 0;
    }
    float get_gamepad_axis_movement(int gamepad, int axis) override {
        ++gamepad_calls;
        return gamepads.at(gamepad).axes.at(axis);
    }
    const char* get_gamepad_name(int gamepad) override {
        ++gamepad_calls;
        const auto& name = gamepads.at(gamepad).name;
        return name ? name->c_str() : nullptr;
    }
    bool is_key_down(int key) override {
        ++key_calls;
        return keys.count(key) != 0;
    }
    int get_key_pressed() override {
        ++key_calls;
        if (pressed_keys.empty()) return 0;
        const int key = pressed_keys.front();
        pressed_keys.erase(pressed_keys.begin());
        return key;
    }
};

} // namespace morvik_device_input::testing
