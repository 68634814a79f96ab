// The input context: one poll gathers the sources in priority order and maps them.

#include <algorithm>

#include "morvik_device_input.hpp"

namespace morvik_device_input {
namespace {

constexpr unsigned GUIDE = 5;

bool any(const std::array<bool, BUTTON_COUNT>& buttons) {
    return std::find(buttons.begin(), buttons.end(), true) != buttons.end();
}

// A gamepad button or trigger held or latched, or a stick past its deadzone.
bool gamepad_spoke(const Frame& frame) {
    auto moved = [](const XY& stick) { return stick.x != 0.0f || stick.y != 0.0f; };
    return any(frame.gamepad.buttons) || any(frame.latched) || moved(frame.gamepad.sticks[0]) ||
           moved(frame.gamepad.sticks[1]);
}

const std::string& name_of(const std::string& name) { return name; }
const std::string& name_of(const WindowGamepad& pad) { return pad.name; }

// The device names of this poll over the last poll's, reusing their strings.
template <class Source>
void copy_names(const std::vector<Source>& from, std::vector<std::string>& to) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) to[i] = name_of(from[i]);
}

} // namespace

Input::Input(Config config) : Input(std::move(config), system_kernel(), raylib_window()) {}

Input::Input(Config config, Kernel& kernel, WindowSystem& window)
    : config_(std::move(config)), window_(&window), events_(kernel), feedback_(kernel) {
    feedback_.scan_feedback();
}

const Frame& Input::poll(double now) {
    feedback_.upkeep(now);

    Frame& frame = frame_;
    events_.read_event_devices(now, event_read_);
    gamepads_.assign(event_read_.gamepads.begin(), event_read_.gamepads.end());
    frame.latched = map_input(config_, KeySet{}, std::span(&event_read_.latch, 1)).buttons;
    frame.system_held = event_read_.system_held;
    frame.system_pressed = event_read_.system_pressed;
    frame.volume_keys_held = event_read_.volume_keys_held;
    frame.keyboard_active = false;

    // Sources are exclusive by priority: event-device gamepads, window gamepads, the keyboard.
    KeySet keys{};
    if (!gamepads_.empty()) {
        copy_names(event_read_.names, frame.devices);
    } else {
        read_window_gamepads(*window_, window_pads_);
        for (const WindowGamepad& pad : window_pads_) gamepads_.push_back(pad.state);
        copy_names(window_pads_, frame.devices);
        if (window_pads_.empty()) {
            keys = read_window_keys(*window_);
            frame.keyboard_active = true;
        }
    }

    frame.keys = keys;
    frame.mapped = map_input(config_, keys, gamepads_);
    frame.keyboard = map_input(config_, keys, {});
    frame.gamepad = map_input(config_, KeySet{}, gamepads_);
    frame.guide = std::any_of(gamepads_.begin(), gamepads_.end(),
                              [](const GamepadState& state) { return state.controls[GUIDE]; });
    // Left as the last poll set it while nothing speaks.
    if (keys != KeySet{}) frame.last_device = DeviceKind::Keyboard;
    else if (gamepad_spoke(frame)) frame.last_device = DeviceKind::Gamepad;
    return frame;
}

void Input::rumble(std::uint32_t length_ms, float strong, float weak) { feedback_.rumble(length_ms, strong, weak); }

void Input::stop_rumble() { feedback_.stop_all(); }

} // namespace morvik_device_input
