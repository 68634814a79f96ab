#pragma once
// morvik_device_input: turns kernel event-device gamepads, window-system gamepads
// or the keyboard into one Frame per poll of sixteen logical buttons and two sticks,
// and plays rumble. The game calls load_config once, builds an Input, polls it
// every frame and reads Frame::mapped.sticks[0] and Frame::active.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "morvik_device_input/evdev.hpp"
#include "morvik_device_input/feedback.hpp"
#include "morvik_device_input/frame.hpp"
#include "morvik_device_input/kernel.hpp"
#include "morvik_device_input/types.hpp"
#include "morvik_device_input/window.hpp"

namespace morvik_device_input {

struct Config {
    std::array<std::vector<unsigned>, ACTION_COUNT> keyboard; // KEYS indices per action
    std::array<std::vector<unsigned>, BUTTON_COUNT> gamepad;  // GAMEPAD_CONTROLS indices per button
    std::array<float, 2> deadzones{};                         // left, right; 0..0.9
    bool custom = false;
};

// The built-in configuration (custom false).
Config default_config();
// The configuration named by MORVIK_INPUT_CONFIG, else the built-in one.
Config load_config();
// The largest mapping document read; far above any real one.
inline constexpr std::size_t MAX_DOCUMENT_BYTES = std::size_t{4} << 20;
// What load_config does with the variable's value: nullptr or empty gives the built-in
// configuration, an unreadable file the built-in one with custom true. Only a regular
// file of at most MAX_DOCUMENT_BYTES is read, and its opening never blocks.
Config config_from_path(const char* path);
// The configuration from a mapping document's bytes (custom true); what load_config does
// once it has read the file.
Config config_from_document(std::string_view bytes);
// Why config_from_document uses nothing of a document ("not JSON: ...", "it has no
// \"version\"", ...); nothing when the document is used.
std::optional<std::string> document_fault(std::string_view bytes);
// A configuration, and why the mapping document named for it was not used at all:
// unreadable, not JSON or no "version" 1. Nothing when it was used or none was named.
struct LoadedConfig {
    Config config;
    std::optional<std::string> refused;
};
// config_from_path with the reason; the library itself never writes a message.
LoadedConfig read_config(const char* path);
// The keycap names (key_label) of the keys bound to a button, in binding order.
std::vector<std::string_view> key_labels(const Config& config, Button button);
// Pure: logical buttons and sticks of raw keys and gamepad states.
Mapped map_input(const Config& config, const RawInput& raw);
Mapped map_input(const Config& config, const KeySet& keys, std::span<const GamepadState> gamepads);

// The input context: owns the configuration, the event devices and the rumble devices.
class Input {
public:
    // Reads the real /dev/input and polls raylib's window.
    explicit Input(Config config);
    // Reads through the given seams, which must outlive the Input.
    Input(Config config, Kernel& kernel, WindowSystem& window);
    Input(Input&&) = default;
    Input& operator=(Input&&) = delete;

    // One poll; now is the caller's clock in seconds, used only to pace rescans.
    // The Frame lives in the Input and is overwritten by the next poll, so
    // polling allocates nothing once the devices have been seen.
    const Frame& poll(double now);
    // Plays one rumble effect on every rumble device; length 0 or no magnitude stops all.
    void rumble(std::uint32_t length_ms, float strong, float weak);
    // Stops and removes every uploaded rumble effect.
    void stop_rumble();

    const Config& config() const { return config_; }

private:
    Config config_;
    WindowSystem* window_;
    EventDevices events_;
    FeedbackDevices feedback_;
    // The last poll's Frame (it carries last_device on to the next) and the
    // scratch it was made from, kept for their capacity.
    Frame frame_;
    EventRead event_read_;
    std::vector<GamepadState> gamepads_;
    std::vector<WindowGamepad> window_pads_;
};

} // namespace morvik_device_input
