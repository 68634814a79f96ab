// The input context: one poll gathers the sources in priority order and maps them.

#include <algorithm>

#include "morvik_device_input.hpp"

namespace morvik_device_input {
namespace {

constexpr unsigned GUIDE = 5;

} // namespace

Input::Input(Config config) : Input(std::move(config), system_kernel(), raylib_window()) {}

Input::Input(Config config, Kernel& kernel, WindowSystem& window)
    : config_(std::move(config)), window_(&window), events_(kernel), feedback_(kernel) {
    feedback_.scan_feedback();
}

Frame Input::poll(double now) {
    feedback_.upkeep(now);

    Frame frame;
    EventRead events = events_.read_event_devices(now);
    RawInput raw;
    raw.gamepads = std::move(events.gamepads);
    frame.devices = std::move(events.names);
    frame.latched = map_input(config_, RawInput{{}, {events.latch}}).buttons;
    frame.system_held = events.system_held;
    frame.system_pressed = events.system_pressed;
    frame.volume_keys_held = events.volume_keys_held;

    // Sources are exclusive by priority: event-device gamepads, window gamepads, the keyboard.
    if (raw.gamepads.empty()) {
        std::vector<WindowGamepad> pads = read_window_gamepads(*window_);
        for (WindowGamepad& pad : pads) {
            frame.devices.push_back(std::move(pad.name));
            raw.gamepads.push_back(pad.state);
        }
        if (pads.empty()) {
            raw.keys = read_window_keys(*window_);
            frame.keyboard_active = true;
        }
    }

    frame.mapped = map_input(config_, raw);
    frame.keyboard = map_input(config_, RawInput{raw.keys, {}});
    frame.gamepad = map_input(config_, RawInput{{}, raw.gamepads});
    frame.guide = std::any_of(raw.gamepads.begin(), raw.gamepads.end(),
                              [](const GamepadState& state) { return state.controls[GUIDE]; });
    return frame;
}

void Input::rumble(std::uint32_t length_ms, float strong, float weak) { feedback_.rumble(length_ms, strong, weak); }

void Input::stop_rumble() { feedback_.stop_all(); }

} // namespace morvik_device_input
