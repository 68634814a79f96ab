#pragma once
// Rumble: the set of force-feedback event devices (opened read-write, separate
// from the input devices), uploading and playing one rumble effect on all of them,
// or stopping them. Owned by Input, which calls scan_feedback and rumble.

#include <cstdint>
#include <string>
#include <vector>

#include "morvik_device_input/kernel.hpp"

namespace morvik_device_input {

struct FeedbackDevice {
    std::string path;
    std::uint64_t rdev = 0; // identity: device number and inode at open time
    std::uint64_t ino = 0;
    bool has_effect = false;
    std::int16_t effect_id = -1;
    int fd = -1;
};

// The rumble devices with their scan bookkeeping; stops, removes and closes each on destruction.
class FeedbackDevices {
public:
    explicit FeedbackDevices(Kernel& kernel) : kernel_(&kernel) {}
    FeedbackDevices(FeedbackDevices&& other) noexcept;
    FeedbackDevices& operator=(FeedbackDevices&&) = delete;
    ~FeedbackDevices();

    // The upkeep of one poll: rescans when never done from a poll or more than 2 s of
    // the caller's clock after the last one.
    void upkeep(double now);
    // Refreshes the device set when /dev/input changed (or after a device was lost).
    void scan_feedback();
    // Plays (length capped at 65535 ms, magnitudes clamped to 0..1) or stops all.
    void rumble(std::uint32_t length_ms, float strong, float weak);
    // Stops and removes every uploaded effect.
    void stop_all();

    const std::vector<FeedbackDevice>& devices() const { return devices_; }

private:
    void release(FeedbackDevice& device);
    void remove_effect(FeedbackDevice& device);
    // False when the device is gone (ENODEV).
    bool play(FeedbackDevice& device, std::uint32_t length_ms, std::uint16_t strong, std::uint16_t weak);
    bool upload(FeedbackDevice& device, std::uint32_t length_ms, std::uint16_t strong, std::uint16_t weak);

    Kernel* kernel_;
    std::vector<FeedbackDevice> devices_;
    bool scanned_ = false;
    double last_scan_ = 0.0;
    TimeSpec dir_mtime_{0, -1};
    TimeSpec last_scan_time_{0, -1};
};

// Magnitude 0..1 (clamped; not finite gives 0) to 0..65535, halves away from zero.
std::uint16_t rumble_magnitude(float magnitude);

} // namespace morvik_device_input
