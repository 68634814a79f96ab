// Rumble on every force-feedback event device: one uploaded FF_RUMBLE effect per
// device, replaced by each request, stopped and removed on request or destruction.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <linux/input.h>

#include "bits.hpp"
#include "morvik_device_input.hpp"

namespace morvik_device_input {
namespace {

// Holds one read-write descriptor per rumble-capable node and turns each request into an effect
// upload followed by a play record. Scans are started by upkeep, on the caller's clock, and by
// rumble, on the kernel's monotonic clock; both record the monotonic time, so a request soon after
// upkeep doesn't scan again. A device is dropped when its node changes or a request fails with
// ENODEV, and each drop goes through release.
constexpr std::int64_t RESCAN_NANOSECONDS = 2'000'000'000;
// The effect's length field has 16 bits: without this cap 65536 ms would wrap to 0.
constexpr std::uint32_t MAX_LENGTH_MS = 65535;

// The nanosecond part may be negative and still add up: from 1 s 900 ms to 2 s 100 ms is 1000 -
// 800 = 200 ms.
std::int64_t elapsed_ns(const TimeSpec& from, const TimeSpec& to) {
    return (to.sec - from.sec) * 1'000'000'000 + (to.nsec - from.nsec);
}

// Negative and non-finite magnitudes count as none.
float clamp_magnitude(float magnitude) { return std::isfinite(magnitude) ? std::clamp(magnitude, 0.0f, 1.0f) : 0.0f; }

} // namespace

// Maps 0..1 to the full 16-bit range: 0.5 gives 32767.5, rounded to 32768. The cast relies on the
// clamp, which turns NaN into 0.
std::uint16_t rumble_magnitude(float magnitude) {
    float clamped = clamp_magnitude(magnitude);
    return static_cast<std::uint16_t>(std::min(std::round(clamped * 65535.0f), 65535.0f));
}

FeedbackDevices::FeedbackDevices(FeedbackDevices&& other) noexcept = default;

FeedbackDevices::~FeedbackDevices() {
    for (FeedbackDevice& device : devices_) release(device);
}

void FeedbackDevices::upkeep(double now) {
    if (scanned_ && now - last_scan_ <= 2.0) return;
    scanned_ = true;
    last_scan_ = now;
    last_scan_time_ = kernel_->monotonic_now();
    scan_feedback();
}

void FeedbackDevices::scan_feedback() {
    if (directory_unchanged(*kernel_, dir_mtime_)) return;

    // Stale devices go before the listing, so a path now used by another device is free to be
    // opened again in the same scan.
    std::erase_if(devices_, [&](FeedbackDevice& device) {
        auto status = kernel_->stat(device.path);
        if (status && status->rdev == device.rdev && status->ino == device.ino) return false;
        release(device); // gone, or the node now belongs to another device
        return true;
    });

    for (const std::string& path : list_event_nodes(*kernel_)) {
        if (std::any_of(devices_.begin(), devices_.end(), [&](const FeedbackDevice& d) { return d.path == path; }))
            continue;
        // Write access is needed because playing and stopping an effect are writes to the node.
        int fd = kernel_->open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        unsigned char types[4] = {};
        unsigned char effects[16] = {};
        bool rumbles = kernel_->ioctl(fd, EVIOCGBIT(0, sizeof types), types) >= 0 && has_bit(types, EV_FF) &&
                       kernel_->ioctl(fd, EVIOCGBIT(EV_FF, sizeof effects), effects) >= 0 &&
                       has_bit(effects, FF_RUMBLE);
        // Device number and inode are kept to tell later whether the path still names the same
        // node; without them the device isn't kept.
        auto status = rumbles ? kernel_->stat(path) : std::nullopt;
        if (!status) {
            kernel_->close(fd);
            continue;
        }
        devices_.push_back({path, status->rdev, status->ino, false, -1, fd});
    }
}

void FeedbackDevices::rumble(std::uint32_t length_ms, float strong, float weak) {
    TimeSpec now = kernel_->monotonic_now();
    // An nsec of -1 means no timed scan has happened yet, so the first request scans at once.
    if (last_scan_time_.nsec == -1 || elapsed_ns(last_scan_time_, now) >= RESCAN_NANOSECONDS) {
        last_scan_time_ = now;
        scan_feedback();
    }
    // A request without length or strength is a stop: effects are removed but the devices stay
    // open.
    if (length_ms == 0 || (clamp_magnitude(strong) <= 0.0f && clamp_magnitude(weak) <= 0.0f)) {
        stop_all();
        return;
    }
    std::uint32_t length = std::min(length_ms, MAX_LENGTH_MS);
    std::size_t before = devices_.size();
    std::erase_if(devices_, [&](FeedbackDevice& device) {
        if (play(device, length, rumble_magnitude(strong), rumble_magnitude(weak))) return false;
        release(device);
        return true;
    });
    if (devices_.size() != before) dir_mtime_.nsec = -1; // relist at the next scan
}

void FeedbackDevices::stop_all() {
    for (FeedbackDevice& device : devices_) remove_effect(device);
}

// Returns false only for ENODEV, which makes rumble drop the device. Other failures skip this
// request and keep the device for the next.
bool FeedbackDevices::play(FeedbackDevice& device, std::uint32_t length_ms, std::uint16_t strong,
                           std::uint16_t weak) {
    if (!upload(device, length_ms, strong, weak)) {
        if (errno == ENODEV || !device.has_effect) return errno != ENODEV;
        // The kernel refused to update the old slot: free it and ask for a new one.
        remove_effect(device);
        // remove_effect cleared has_effect, so this attempt asks for a fresh slot.
        if (!upload(device, length_ms, strong, weak)) return errno != ENODEV;
    }
    input_event play_record {};
    play_record.type = EV_FF;
    play_record.code = static_cast<std::uint16_t>(device.effect_id);
    play_record.value = 1;
    if (kernel_->write(device.fd, &play_record, sizeof play_record) < 0) return errno != ENODEV;
    return true;
}

// An id of -1 asks the kernel for a new slot, and the kernel writes the chosen id back into
// effect. On failure the device's fields are unchanged, so play can still tell whether an old slot
// was involved.
bool FeedbackDevices::upload(FeedbackDevice& device, std::uint32_t length_ms, std::uint16_t strong,
                             std::uint16_t weak) {
    ff_effect effect {};
    effect.type = FF_RUMBLE;
    effect.id = device.has_effect ? device.effect_id : -1;
    effect.replay.length = static_cast<std::uint16_t>(length_ms);
    effect.u.rumble.strong_magnitude = strong;
    effect.u.rumble.weak_magnitude = weak;
    if (kernel_->ioctl(device.fd, EVIOCSFF, &effect) < 0) return false;
    device.effect_id = effect.id;
    device.has_effect = true;
    return true;
}

void FeedbackDevices::remove_effect(FeedbackDevice& device) {
    if (!device.has_effect) return;
    // Cleared whatever the calls below return, so an effect is removed at most once; effect_id
    // itself is still needed here.
    device.has_effect = false;
    input_event stop {};
    stop.type = EV_FF;
    stop.code = static_cast<std::uint16_t>(device.effect_id);
    stop.value = 0;
    kernel_->write(device.fd, &stop, sizeof stop);
    // EVIOCRMFF takes the effect id itself as its argument, not a pointer.
    kernel_->ioctl(device.fd, EVIOCRMFF, reinterpret_cast<void*>(static_cast<std::intptr_t>(device.effect_id)));
}

// The effect goes first because removing it needs the open descriptor. The caller must then erase
// the entry, or its descriptor would be closed twice.
void FeedbackDevices::release(FeedbackDevice& device) {
    remove_effect(device);
    kernel_->close(device.fd);
}

} // namespace morvik_device_input
