// Linux event devices: discovery gated by /dev/input's modification time, draining
// non-blocking reads, press latching and the held state of each gamepad.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>

#include "bits.hpp"
#include "morvik_device_input.hpp"

namespace morvik_device_input {
namespace {

// Turns raw event-device input into one snapshot per poll. read_event_devices looks for new nodes
// when a check is due, drains every open device, then builds the held state from what draining
// left behind. The two steps share each device's keys and absinfo: apply updates them event by
// event and latches presses into the output on the way, so a button pressed and released between
// two polls still shows as a press. A device whose drain fails is closed and dropped, and the
// stored directory time is voided so that the node can be found again.
constexpr std::size_t RECORD_SIZE = 24;
// Room for 64 records, 1536 bytes. drain takes any shorter read as the sign that the queue is
// empty.
constexpr std::size_t READ_SIZE = 64 * RECORD_SIZE;
constexpr double RESCAN_INTERVAL = 2.0;
// The 768 in open_device and apply is this size in bits (96 * 8), so the three must change
// together.
constexpr int KEY_BYTES = 96; // key codes 0..767
constexpr int ABS_BYTES = 8;  // axis codes 0..63

// Selects where a code ends up: a button in the controls array, a digital trigger on axis 4 or 5,
// or a system key reported apart from the gamepads.
enum class Target { Control, Trigger, System };

struct CodeEntry {
    std::uint16_t code;
    Target target;
    unsigned index; // control index, trigger 0 / 1, or system key 0..2
    // When set, the code counts only on a device classed as a gamepad; a non-gamepad with a back
    // or home key does not press anything through it.
    bool gamepad_only = false;
};

// Presses, held controls and system keys all walk this table in this order.
constexpr std::array<CodeEntry, 22> CODE_TABLE = {{
    {BTN_DPAD_UP, Target::Control, 11},
    {BTN_DPAD_DOWN, Target::Control, 12},
    {BTN_DPAD_LEFT, Target::Control, 13},
    {BTN_DPAD_RIGHT, Target::Control, 14},
    {BTN_EAST, Target::Control, 1},
    {BTN_SOUTH, Target::Control, 0},
    {BTN_NORTH, Target::Control, 3},
    {BTN_WEST, Target::Control, 2},
    {BTN_TL, Target::Control, 9},
    {BTN_TR, Target::Control, 10},
    {BTN_TL2, Target::Trigger, 0},
    {BTN_TR2, Target::Trigger, 1},
    {BTN_SELECT, Target::Control, 4},
    {BTN_START, Target::Control, 6},
    {BTN_MODE, Target::Control, 5},
    {BTN_THUMBL, Target::Control, 7},
    {BTN_THUMBR, Target::Control, 8},
    {KEY_VOLUMEUP, Target::System, 0},
    {KEY_VOLUMEDOWN, Target::System, 1},
    {KEY_POWER, Target::System, 2},
    {KEY_BACK, Target::Control, 4, true},
    {KEY_HOMEPAGE, Target::Control, 5, true},
}};

// Positions of the dpad names in GAMEPAD_CONTROLS, and the same indices CODE_TABLE uses for the
// dpad buttons, so hats and buttons merge into the same controls.
constexpr unsigned DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14;
constexpr unsigned POWER = 2;

int sign(std::int32_t value) { return (value > 0) - (value < 0); }

// The dpad control a hat axis points at, or none for 0 / another axis.
std::optional<unsigned> hat_control(std::uint16_t code, std::int32_t value) {
    if (value == 0) return std::nullopt;
    if (code == ABS_HAT0X) return value < 0 ? DPAD_LEFT : DPAD_RIGHT;
    if (code == ABS_HAT0Y) return value < 0 ? DPAD_UP : DPAD_DOWN;
    return std::nullopt;
}

// Volume keys of the dedicated volume-keys device are reported apart and never latched.
bool is_volume_key_of(const EventDevice& device, const CodeEntry& entry) {
    return device.volume_keys && entry.target == Target::System && entry.index != POWER;
}

// Scales an axis to -1..1 around the midpoint of its range. With 0..255 and flat 15, h is 127.5: a
// value of 255 gives 1.0, while 128 is only 0.5 off centre and gives 0. A missing axis reads as
// centred.
float stick_axis(const EventDevice& device, unsigned code) {
    if (!device.has_axis[code]) return 0.0f;
    const AbsInfo& info = device.absinfo[code];
    // 64-bit difference: a full-range axis would overflow 32 bits.
    std::int64_t range = std::int64_t{info.maximum} - info.minimum;
    float h = static_cast<float>(range) / 2.0f;
    // An empty or inverted range has no midpoint to scale from and would divide by zero below.
    if (h <= 0.0f) return 0.0f;
    float offset = static_cast<float>(info.value) - (static_cast<float>(info.minimum) + h);
    // flat is in the device's own units, so it is compared before the division.
    if (std::fabs(offset) <= static_cast<float>(info.flat)) return 0.0f;
    return std::clamp(offset / h, -1.0f, 1.0f);
}

// Measures from the minimum instead of the midpoint, giving 0..1: on a 0..255 axis, 51 becomes
// 0.2.
float trigger_axis(const EventDevice& device, unsigned code) {
    if (!device.has_axis[code]) return 0.0f;
    const AbsInfo& info = device.absinfo[code];
    std::int64_t range = std::int64_t{info.maximum} - info.minimum;
    if (range < 1) return 0.0f;
    float t = static_cast<float>(std::int64_t{info.value} - info.minimum) / static_cast<float>(range);
    return std::clamp(t, 0.0f, 1.0f);
}

// Splits on '/' and drops empty pieces, so "/dev//input/" yields "dev" and "input". The pieces are
// views into path and must not outlive it.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // When no slash is left, end is the path's size and start moves one past it, which ends the
    // loop.
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Equal paths up to repeated separators.
bool same_path(std::string_view a, std::string_view b) {
    bool a_absolute = !a.empty() && a.front() == '/';
    bool b_absolute = !b.empty() && b.front() == '/';
    return a_absolute == b_absolute && components(a) == components(b);
}

} // namespace

// Also feeds the rumble scan. A directory that can't be listed gives an empty list, the same as
// one without event nodes.
std::vector<std::string> list_event_nodes(Kernel& kernel) {
    std::vector<std::string> paths;
    auto names = kernel.list_directory(DEV_INPUT);
    if (!names) return paths;
    for (const std::string& name : *names)
        if (name.size() > 4 && name.compare(0, 5, "event") == 0) paths.push_back(std::string(DEV_INPUT) + "/" + name);
    std::sort(paths.begin(), paths.end()); // byte-wise: event10 before event2
    return paths;
}

// True only when a valid modification time equals the stored one. Otherwise it stores the new time
// before the caller scans, so a second call reports no change unless the directory moved on. An
// nsec of -1 never matches: callers set it to force a rescan, and a failed stat leaves it behind
// so that the next check also counts as changed.
bool directory_unchanged(Kernel& kernel, TimeSpec& stored) {
    auto status = kernel.stat(DEV_INPUT);
    bool valid = status && status->mtime.nsec >= 0 && status->mtime.nsec < 1000000000;
    if (valid && stored.nsec != -1 && status->mtime.sec == stored.sec && status->mtime.nsec == stored.nsec) return true;
    stored = valid ? status->mtime : TimeSpec{0, -1};
    return false;
}

// The destructor closes every descriptor in devices_, so this default holds only while moving
// leaves the source's container empty.
EventDevices::EventDevices(EventDevices&& other) noexcept = default;

EventDevices::~EventDevices() {
    for (EventDevice& device : devices_) kernel_->close(device.fd);
}

void EventDevices::read_event_devices(double now, EventRead& out) {
    // The first call checks at once; later ones wait until more than two seconds have passed.
    if (!scanned_ || now - last_scan_ > RESCAN_INTERVAL) {
        scanned_ = true;
        last_scan_ = now;
        if (!directory_unchanged(*kernel_, dir_mtime_)) discover();
    }

    // Everything here describes this poll alone and starts empty. Only names is kept, so its
    // strings can be reused below.
    out.gamepads.clear();
    out.latch = {};
    out.system_held = {};
    out.system_pressed = {};
    out.volume_keys_held = {};
    std::size_t named = 0;
    for (auto it = devices_.begin(); it != devices_.end();) {
        // Erasing the device also forgets its held keys and axes, so a pad unplugged with a button
        // down doesn't leave that button stuck.
        if (drain(*it, out)) {
            ++it;
            continue;
        }
        kernel_->close(it->fd);
        it = devices_.erase(it);
        // Without this, an unchanged directory time would skip discover, and a node that is still
        // there would stay closed.
        dir_mtime_.nsec = -1; // relist at the next due check
    }

    // Runs after all draining, so held state reflects the last event of each device, while the
    // latch keeps what happened in between.
    for (const EventDevice& device : devices_) {
        GamepadState state;
        std::array<float, 2> digital_triggers{};
        for (const CodeEntry& entry : CODE_TABLE) {
            // Several codes may set one control (BTN_SELECT and KEY_BACK both give 4); any of them
            // being held is enough.
            if ((entry.gamepad_only && !device.gamepad) || !device.keys[entry.code]) continue;
            if (entry.target == Target::Control) state.controls[entry.index] = true;
            if (entry.target == Target::Trigger) digital_triggers[entry.index] = 1.0f;
            if (entry.target == Target::System) {
                if (is_volume_key_of(device, entry)) out.volume_keys_held[entry.index] = true;
                else out.system_held[entry.index] = true;
            }
        }
        for (std::uint16_t hat : {std::uint16_t{ABS_HAT0X}, std::uint16_t{ABS_HAT0Y}})
            if (device.has_axis[hat])
                if (auto control = hat_control(hat, device.absinfo[hat].value)) state.controls[*control] = true;
        // System keys have been collected by now, so a device with only those ends here and adds
        // no gamepad or name.
        if (!device.gamepad) continue;

        // Some pads put the right stick on Z/RZ and the triggers on BRAKE/GAS. Z and RZ are read
        // as sticks only if both pedals exist and neither RX nor RY does; otherwise they are the
        // triggers.
        bool alternate = device.has_axis[ABS_GAS] && device.has_axis[ABS_BRAKE] && !device.has_axis[ABS_RX] &&
                         !device.has_axis[ABS_RY];
        state.axes[0] = stick_axis(device, ABS_X);
        state.axes[1] = stick_axis(device, ABS_Y);
        state.axes[2] = stick_axis(device, alternate ? ABS_Z : ABS_RX);
        state.axes[3] = stick_axis(device, alternate ? ABS_RZ : ABS_RY);
        // A pad with trigger buttons but no trigger axis still reaches 1.0, since the stronger of
        // the two counts.
        state.axes[4] = std::max(trigger_axis(device, alternate ? ABS_BRAKE : ABS_Z), digital_triggers[0]);
        state.axes[5] = std::max(trigger_axis(device, alternate ? ABS_GAS : ABS_RZ), digital_triggers[1]);
        out.gamepads.push_back(state);
        if (named == out.names.size()) out.names.emplace_back();
        out.names[named++] = device.name; // reuses the string's capacity
    }
    // Cuts names left from an earlier poll with more gamepads, keeping names and gamepads in step
    // by index.
    out.names.resize(named);
}

// Only adds paths that aren't open yet; removal is left to a failed drain.
void EventDevices::discover() {
    for (const std::string& path : list_event_nodes(*kernel_)) {
        bool open = std::any_of(devices_.begin(), devices_.end(),
                                [&](const EventDevice& device) { return device.path == path; });
        if (!open) open_device(path);
    }
}

void EventDevices::open_device(const std::string& path) {
    // O_NONBLOCK is what lets drain run until EAGAIN; a blocking descriptor would stall the poll.
    int fd = kernel_->open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    unsigned char key_bits[KEY_BYTES] = {};
    if (kernel_->ioctl(fd, EVIOCGBIT(EV_KEY, KEY_BYTES), key_bits) < 0) {
        kernel_->close(fd);
        return;
    }
    bool gamepad = false;
    for (unsigned code = BTN_SOUTH; code <= BTN_THUMBR; ++code) gamepad = gamepad || has_bit(key_bits, code);
    for (unsigned code = BTN_DPAD_UP; code <= BTN_DPAD_RIGHT; ++code) gamepad = gamepad || has_bit(key_bits, code);
    bool system = has_bit(key_bits, KEY_VOLUMEDOWN) || has_bit(key_bits, KEY_VOLUMEUP) || has_bit(key_bits, KEY_POWER);
    // Keyboards are read through the window system only.
    if (has_bit(key_bits, KEY_A) || (!gamepad && !system)) {
        // KEY_A rules a device out even if it has gamepad buttons or volume keys too.
        kernel_->close(fd);
        return;
    }

    EventDevice device;
    device.path = path;
    device.fd = fd;
    device.gamepad = gamepad;
    char name[256] = {};
    // One byte less than the zeroed buffer, so the name stays terminated at full length.
    if (kernel_->ioctl(fd, EVIOCGNAME(255), name) >= 0) device.name = sanitize_utf8(name);

    unsigned char abs_bits[ABS_BYTES] = {};
    if (kernel_->ioctl(fd, EVIOCGBIT(EV_ABS, ABS_BYTES), abs_bits) >= 0) {
        // An axis is marked present only if it is advertised and its range could be read. The
        // stored value is its current position, so a stick already tilted is right before its
        // first event.
        for (unsigned code = 0; code < 64; ++code) {
            input_absinfo info {};
            if (!has_bit(abs_bits, code) || kernel_->ioctl(fd, EVIOCGABS(code), &info) < 0) continue;
            device.absinfo[code] = {info.value, info.minimum, info.maximum, info.flat};
            device.has_axis[code] = true;
        }
    }
    // Keys already held at open time are state, not presses.
    unsigned char held[KEY_BYTES] = {};
    if (kernel_->ioctl(fd, EVIOCGKEY(KEY_BYTES), held) >= 0)
        for (unsigned code = 0; code < 768; ++code) device.keys[code] = has_bit(held, code);
    // Settled once per open; a later change of the variable does not affect devices already open.
    device.volume_keys = is_volume_keys_device(path);
    devices_.push_back(std::move(device));
}

// An empty variable counts as unset. The target is compared as written first, then with links
// resolved, so a link that leads to /dev/input/event3 matches that node. A target that can't be
// resolved simply doesn't match.
bool EventDevices::is_volume_keys_device(const std::string& path) {
    std::optional<std::string> variable = kernel_->env(VOLUME_KEYS_VARIABLE);
    std::string target = variable && !variable->empty() ? *variable : DEFAULT_VOLUME_KEYS_DEVICE;
    if (same_path(path, target)) return true;
    std::optional<std::string> resolved = kernel_->realpath(target);
    return resolved && same_path(path, *resolved);
}

// Applies all queued events and returns whether the device is still usable; on false the caller
// closes and erases it.
bool EventDevices::drain(EventDevice& device, EventRead& out) {
    unsigned char buffer[READ_SIZE];
    for (;;) {
        ssize_t got = kernel_->read(device.fd, buffer, READ_SIZE);
        // EAGAIN only means the queue is empty. Any other error gives the device up.
        if (got < 0) return errno == EAGAIN;
        if (got == 0) return false; // end of file: the device went away
        for (std::size_t at = 0; at + RECORD_SIZE <= static_cast<std::size_t>(got); at += RECORD_SIZE) {
            std::uint16_t type, code;
            std::int32_t value;
            // The first 16 bytes of a record are its timestamp, which is skipped; type, code and
            // value follow at 16, 18 and 20.
            std::memcpy(&type, buffer + at + 16, 2);
            std::memcpy(&code, buffer + at + 18, 2);
            std::memcpy(&value, buffer + at + 20, 4);
            apply(device, type, code, value, out);
        }
        // A full buffer may have more behind it, so exactly 64 records cost one extra read that
        // ends in EAGAIN.
        if (static_cast<std::size_t>(got) < READ_SIZE) return true;
    }
}

void EventDevices::apply(EventDevice& device, std::uint16_t type, std::uint16_t code, std::int32_t value,
                         EventRead& out) {
    if (type == EV_KEY && code < 768) {
        // Returning here leaves the key held and keeps a repeat from counting as a press.
        if (value == 2) return; // auto-repeat
        // Only a change from up to down is a press, so keys recorded as held at open time don't
        // latch until released and pressed again.
        if (value == 1 && !device.keys[code]) {
            for (const CodeEntry& entry : CODE_TABLE) {
                if (entry.code != code || (entry.gamepad_only && !device.gamepad)) continue;
                if (entry.target == Target::Control) out.latch.controls[entry.index] = true;
                if (entry.target == Target::Trigger) out.latch.axes[4 + entry.index] = 1.0f;
                if (entry.target == Target::System && !is_volume_key_of(device, entry))
                    out.system_pressed[entry.index] = true;
            }
        }
        device.keys[code] = value != 0;
    } else if (type == EV_ABS && code < 64) {
        auto control = hat_control(code, value);
        // Compares with the previous value, so it must run before the store below. A hat going
        // from -1 to 1 latches the new direction; a repeated 1 latches nothing.
        if (control && sign(value) != sign(device.absinfo[code].value)) out.latch.controls[*control] = true;
        device.absinfo[code].value = value;
    }
}

} // namespace morvik_device_input
