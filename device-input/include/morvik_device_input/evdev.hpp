#pragma once
// Linux event devices: discovers gamepads and system-key devices under /dev/input,
// drains their events without blocking, latches presses between polls and turns
// each gamepad's keys and axes into a GamepadState. Owned and called by Input::poll.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "morvik_device_input/kernel.hpp"
#include "morvik_device_input/types.hpp"

namespace morvik_device_input {

inline constexpr const char* DEV_INPUT = "/dev/input";
inline constexpr const char* VOLUME_KEYS_VARIABLE = "MORVIK_VOLUME_KEYS_DEVICE";
inline constexpr const char* DEFAULT_VOLUME_KEYS_DEVICE = "/dev/input/morvik-volume-keys";

struct AbsInfo {
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t flat = 0;
};

struct EventDevice {
    std::string path;
    std::string name;
    std::bitset<768> keys;
    std::bitset<64> has_axis;
    std::array<AbsInfo, 64> absinfo{};
    int fd = -1;
    bool gamepad = false;
    bool volume_keys = false;
};

// What one poll of the event devices gives. The poller refills one of these
// every frame, so its lists keep their capacity between polls.
struct EventRead {
    std::vector<GamepadState> gamepads; // one per gamepad device, in device order
    std::vector<std::string> names;     // their names, same order
    GamepadState latch;                 // controls (and trigger axes at 1) pressed since the last poll
    std::array<bool, 3> system_held{};  // volume up, volume down, power
    std::array<bool, 3> system_pressed{};
    std::array<bool, 2> volume_keys_held{};
};

// The open event devices and their rescan bookkeeping; closes every descriptor on destruction.
class EventDevices {
public:
    explicit EventDevices(Kernel& kernel) : kernel_(&kernel) {}
    EventDevices(EventDevices&& other) noexcept;
    EventDevices& operator=(EventDevices&&) = delete;
    ~EventDevices();

    // Rescans if due, then reads every open device into out. Never fails;
    // allocates nothing once out has held as many gamepads and names before.
    void read_event_devices(double now, EventRead& out);

    const std::vector<EventDevice>& devices() const { return devices_; }

private:
    void discover();
    void open_device(const std::string& path);
    bool is_volume_keys_device(const std::string& path);
    // False when the device is gone.
    bool drain(EventDevice& device, EventRead& out);
    void apply(EventDevice& device, std::uint16_t type, std::uint16_t code, std::int32_t value, EventRead& out);

    Kernel* kernel_;
    std::vector<EventDevice> devices_;
    bool scanned_ = false;
    double last_scan_ = 0.0;
    TimeSpec dir_mtime_{0, -1};
};

// The /dev/input entries whose name begins with "event", as full paths sorted
// byte-wise; shared by the input and rumble scans.
std::vector<std::string> list_event_nodes(Kernel& kernel);

// True when /dev/input's modification time is known and equals `stored`; otherwise
// stores the new time (nanoseconds -1 when unknown). Gates both device scans.
bool directory_unchanged(Kernel& kernel, TimeSpec& stored);

// Bytes as text, each invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitize_utf8(std::string_view bytes);
// The same written over out, reusing its capacity.
void sanitize_utf8(std::string_view bytes, std::string& out);

} // namespace morvik_device_input
