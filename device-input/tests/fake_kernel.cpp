// The fake /dev/input: behaves as the evdev driver does for the calls the library makes.

#include "fake_kernel.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <fcntl.h>

namespace morvik_device_input::testing {
namespace {

// Keeps a set of evdev nodes in memory and answers file calls on them. Entry names lead to shared
// nodes and links lead to entry names. open turns a path into a number that holds the node and its
// flags, and read, write and ioctl look that number up before they act on the node. Tests change a
// node directly or through push, and the library sees the change at its next call. A descriptor
// shares ownership, so an unplugged or replaced node outlives its entry and can still report
// ENODEV. Changes to the entries also move the directory's modification time.
constexpr const char* PREFIX = "/dev/input/";

// Path components, so "/dev/input//event4" and "/dev/input/event4" name the same node.
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // The added slash ends the last component, which would otherwise be left in part. Empty
    // components are dropped, so doubled and trailing slashes vanish.
    for (char c : path + "/") {
        if (c != '/') {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    return parts;
}

// Whether the path names /dev/input itself, however its slashes are doubled.
// Allocates nothing: the game polls stat of the directory every few seconds,
// and the allocation tests count what a poll allocates.
bool names_dev_input(const std::string& path) {
    std::size_t at = 0;
    for (std::string_view part : {std::string_view("dev"), std::string_view("input")}) {
        // A slash is required before each part, so "/devinput" fails here when "input" is looked
        // for.
        if (at >= path.size() || path[at] != '/') return false;
        while (at < path.size() && path[at] == '/') ++at;
        // The position may equal the path's length here, as for "/dev/", which compare accepts and
        // reports as a mismatch.
        if (path.compare(at, part.size(), part) != 0) return false;
        at += part.size();
    }
    while (at < path.size() && path[at] == '/') ++at;
    // Only slashes may follow, so "/dev/inputs" stops at the "s" and is refused, as is a path to
    // an entry.
    return at == path.size();
}

// Writes the bits in the order evdev uses, lowest bit first in each byte: bit 304 goes to byte 38,
// bit 0. A short buffer gets only the bits that fit, and the rest of a long one stays zero.
template <std::size_t N>
void copy_bits(const std::bitset<N>& bits, void* argument, std::size_t size) {
    auto* out = static_cast<unsigned char*>(argument);
    std::memset(out, 0, size);
    for (std::size_t i = 0; i < N && i / 8 < size; ++i)
        if (bits[i]) out[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
}

} // namespace

FakeNode& FakeDevInput::add(const std::string& entry) {
    auto node = std::make_shared<FakeNode>();
    // Reads the counter before the next line advances it, so both numbers come from the same
    // value: the first node gets inode 100 and rdev 0x0d40 + 100.
    node->rdev = 0x0d40 + next_ino_;
    node->ino = next_ino_++;
    // An entry of the same name is overwritten; the old node then lives only as long as something
    // else holds it, which replace relies on.
    nodes_[entry] = node;
    touch_directory();
    return *node;
}

FakeNode& FakeDevInput::add_gamepad(const std::string& entry, const std::string& name) {
    FakeNode& node = add(entry);
    node.name = name;
    for (unsigned code : {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT,
                          BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR})
        node.key_caps.set(code);
    // The fields are value, minimum, maximum, fuzz, flat and resolution, so a stick rests at 128
    // in the range 0 to 255, while triggers and hat rest at 0.
    for (unsigned code : {ABS_X, ABS_Y, ABS_RX, ABS_RY}) node.axes[code] = {128, 0, 255, 0, 15, 0};
    for (unsigned code : {ABS_Z, ABS_RZ}) node.axes[code] = {0, 0, 255, 0, 0, 0};
    for (unsigned code : {ABS_HAT0X, ABS_HAT0Y}) node.axes[code] = {0, -1, 1, 0, 0, 0};
    node.rumble = true;
    return node;
}

FakeNode& FakeDevInput::add_keyboard(const std::string& entry) {
    FakeNode& node = add(entry);
    node.name = "Fake Keyboard";
    for (unsigned code : {KEY_A, KEY_S, KEY_SPACE, KEY_VOLUMEUP, KEY_VOLUMEDOWN}) node.key_caps.set(code);
    return node;
}

FakeNode& FakeDevInput::add_system_keys(const std::string& entry, const std::string& name) {
    FakeNode& node = add(entry);
    node.name = name;
    for (unsigned code : {KEY_VOLUMEUP, KEY_VOLUMEDOWN, KEY_POWER}) node.key_caps.set(code);
    return node;
}

void FakeDevInput::symlink(const std::string& entry, const std::string& target) {
    links_[entry] = target;
    touch_directory();
}

void FakeDevInput::unplug(const std::string& entry) {
    // The flag must be set before the erase, which destroys the node if no descriptor holds it.
    // References to the node from add or node() end with it. An unknown entry makes at() throw.
    nodes_.at(entry)->gone = true;
    nodes_.erase(entry);
    touch_directory();
}

FakeNode& FakeDevInput::replace(const std::string& entry) {
    // This copy keeps the old node alive while add overwrites its map entry, so its traits can
    // still be read below. Held keys, queued events, effects and injected failures are not carried
    // over.
    std::shared_ptr<FakeNode> old = nodes_.at(entry);
    old->gone = true;
    FakeNode& fresh = add(entry);
    fresh.name = old->name;
    fresh.key_caps = old->key_caps;
    fresh.axes = old->axes;
    fresh.rumble = old->rumble;
    return fresh;
}

void FakeDevInput::push(const std::string& entry, std::uint16_t type, std::uint16_t code, std::int32_t value) {
    FakeNode& target = *nodes_.at(entry);
    input_event event {};
    event.type = type;
    event.code = code;
    event.value = value;
    target.queue.push_back(event);
    // Value 2 is autorepeat, which leaves the key held as it was. The bound matches the size of
    // the keys bitset.
    if (type == EV_KEY && code < 768 && value != 2) target.keys[code] = value != 0;
    // An axis the node lacks is created here with zero limits, and from then on it also shows in
    // the EV_ABS capabilities.
    if (type == EV_ABS) target.axes[code].value = value;
}

void FakeDevInput::advance_clock(std::int64_t nanoseconds) {
    // Carries whole seconds over: from 999,999,999 ns a step of 1 gives one more second and 0 ns.
    // The step must not be negative, as the remainder would keep its sign.
    std::int64_t total = clock_.nsec + nanoseconds;
    clock_.sec += total / 1'000'000'000;
    clock_.nsec = total % 1'000'000'000;
}

// Moves only the nanoseconds, so a change shows only to a caller that compares them as well as the
// seconds.
void FakeDevInput::touch_directory() { dir_mtime_.nsec = (dir_mtime_.nsec + 1) % 1'000'000'000; }

std::string FakeDevInput::resolve(const std::string& path) const {
    std::vector<std::string> parts = components(path);
    // Exactly three components are needed, so a path below a subdirectory such as by-id names
    // nothing here.
    if (parts.size() != 3 || parts[0] != "dev" || parts[1] != "input") return {};
    std::string entry = parts[2];
    // The target is an entry name, not a path. A link to another link resolves to nothing, because
    // the result must be in nodes_.
    if (auto link = links_.find(entry); link != links_.end()) entry = link->second;
    return nodes_.count(entry) ? entry : std::string{};
}

// Returns -1 so that a call can set errno and leave in one statement.
int FakeDevInput::fail(int error) const {
    errno = error;
    return -1;
}

int FakeDevInput::open(const std::string& path, int flags) {
    std::string entry = resolve(path);
    if (entry.empty()) return fail(ENOENT);
    std::shared_ptr<FakeNode> node = nodes_.at(entry);
    // The injected error comes before the flag check, so it shows whatever flags were passed.
    // Failed opens are not counted in opens.
    if (node->open_errno != 0) return fail(node->open_errno);
    if ((flags & O_NONBLOCK) == 0 || (flags & O_CLOEXEC) == 0) return fail(EINVAL); // the library never blocks
    ++node->opens;
    // Descriptor numbers only go up, so one that was closed keeps giving EBADF and cannot reach a
    // node opened later.
    fds_[next_fd_] = {node, flags};
    return next_fd_++;
}

// Works on an unplugged node too. Effects stay on the node after a close, so tests can tell
// whether the library removed them itself.
int FakeDevInput::close(int fd) { return fds_.erase(fd) == 1 ? 0 : fail(EBADF); }

ssize_t FakeDevInput::read(int fd, void* buffer, std::size_t size) {
    auto it = fds_.find(fd);
    if (it == fds_.end()) return fail(EBADF);
    FakeNode& node = *it->second.node;
    // Counted before the checks below, so failed and empty reads on an open descriptor count as
    // well.
    ++node.reads;
    if (node.gone) return fail(ENODEV);
    if (node.queue.empty()) return node.read_errno_after_queue == 0 ? 0 : fail(node.read_errno_after_queue);
    // Only whole records are returned: with 24-byte records, a 60-byte buffer takes two and leaves
    // the rest queued.
    std::size_t count = std::min(size / sizeof(input_event), node.queue.size());
    if (count == 0) return fail(EINVAL); // evdev refuses buffers smaller than one record
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(static_cast<char*>(buffer) + i * sizeof(input_event), &node.queue.front(), sizeof(input_event));
        node.queue.pop_front();
    }
    return static_cast<ssize_t>(count * sizeof(input_event));
}

ssize_t FakeDevInput::write(int fd, const void* buffer, std::size_t size) {
    auto it = fds_.find(fd);
    // The access mode has to be masked out and compared, because O_RDONLY is zero and cannot be
    // tested as a bit.
    if (it == fds_.end() || (it->second.flags & O_ACCMODE) == O_RDONLY) return fail(EBADF);
    FakeNode& node = *it->second.node;
    if (node.gone) return fail(ENODEV);
    // Each injected error is used up by one write, and that write's record does not reach written.
    if (!node.write_errnos.empty()) {
        int error = node.write_errnos.front();
        node.write_errnos.pop_front();
        return fail(error);
    }
    if (size != sizeof(input_event)) return fail(EINVAL);
    input_event event;
    std::memcpy(&event, buffer, sizeof event);
    node.written.push_back(event);
    return static_cast<ssize_t>(size);
}

int FakeDevInput::ioctl(int fd, unsigned long request, void* argument) {
    auto it = fds_.find(fd);
    if (it == fds_.end()) return fail(EBADF);
    FakeNode& node = *it->second.node;
    if (node.gone) return fail(ENODEV);
    if (_IOC_TYPE(request) != 'E') return fail(ENOTTY);
    unsigned nr = _IOC_NR(request);
    std::size_t size = _IOC_SIZE(request);
    // This comes before any request is handled, so an EVIOCSFF failed this way is not recorded in
    // uploads, unlike one failed through upload_errnos.
    if (auto failure = node.ioctl_errno.find(nr); failure != node.ioctl_errno.end()) return fail(failure->second);

    if (request == EVIOCRMFF) {
        // EVIOCRMFF carries the effect id itself in the argument, not a pointer to it.
        auto id = static_cast<std::int16_t>(reinterpret_cast<std::intptr_t>(argument));
        node.removed.push_back(id);
        return node.effects.erase(id) == 1 ? 0 : fail(EINVAL);
    }
    if (request == EVIOCSFF) {
        ff_effect effect;
        std::memcpy(&effect, argument, sizeof effect);
        // Recorded before any refusal and before an id is assigned, so tests see failed attempts
        // and the id the caller sent.
        node.uploads.push_back(effect);
        if (!node.upload_errnos.empty()) {
            int error = node.upload_errnos.front();
            node.upload_errnos.pop_front();
            return fail(error);
        }
        if (!node.rumble || effect.type != FF_RUMBLE) return fail(EINVAL);
        if (effect.id == -1) {
            // Takes the lowest free id. With 16 slots the ids are 0 to 15, and reaching 16 means
            // the device is full.
            std::int16_t id = 0;
            while (node.effects.count(id)) ++id;
            if (id >= node.ff_slots) return fail(ENOSPC);
            effect.id = id;
        } else if (!node.effects.count(effect.id)) {
            // Any id but -1 updates an existing effect, so an id that was already removed is
            // refused.
            return fail(EINVAL);
        }
        node.effects[effect.id] = effect;
        // Hands the assigned id back in the caller's struct, which is how the caller learns what
        // to play and remove.
        std::memcpy(argument, &effect, sizeof effect);
        return 0;
    }
    if (nr == _IOC_NR(EVIOCGNAME(0))) {
        // Counts the ending zero byte, so "Pad" returns 4. A name too long for the buffer is cut
        // without that byte.
        std::size_t length = std::min(size, node.name.size() + 1);
        std::memcpy(argument, node.name.c_str(), length);
        return static_cast<int>(length);
    }
    if (nr == _IOC_NR(EVIOCGKEY(0))) {
        copy_bits(node.keys, argument, size);
        return static_cast<int>(size);
    }
    if (nr >= _IOC_NR(EVIOCGABS(0)) && nr < _IOC_NR(EVIOCGABS(0)) + ABS_CNT) {
        auto axis = node.axes.find(nr - _IOC_NR(EVIOCGABS(0)));
        if (axis == node.axes.end()) return fail(EINVAL);
        std::memcpy(argument, &axis->second, std::min(size, sizeof(input_absinfo)));
        return 0;
    }
    if (nr >= _IOC_NR(EVIOCGBIT(0, 0)) && nr < _IOC_NR(EVIOCGBIT(0, 0)) + EV_CNT) {
        unsigned type = nr - _IOC_NR(EVIOCGBIT(0, 0));
        // Type 0 asks which event types exist. They are derived from the node's contents, so a
        // change to key_caps, axes or rumble shows at once.
        if (type == 0) {
            std::bitset<32> types;
            types.set(EV_SYN);
            types[EV_KEY] = node.key_caps.any();
            types[EV_ABS] = !node.axes.empty();
            types[EV_FF] = node.rumble;
            copy_bits(types, argument, size);
        } else if (type == EV_KEY) {
            copy_bits(node.key_caps, argument, size);
        } else if (type == EV_ABS) {
            std::bitset<64> present;
            for (const auto& [code, info] : node.axes) present.set(code);
            copy_bits(present, argument, size);
        } else if (type == EV_FF) {
            std::bitset<128> effects;
            effects[FF_RUMBLE] = node.rumble;
            copy_bits(effects, argument, size);
        } else {
            std::memset(argument, 0, size);
        }
        return static_cast<int>(size);
    }
    return fail(EINVAL);
}

std::optional<FileStatus> FakeDevInput::stat(const std::string& path) {
    // The directory is checked first, since resolve accepts only paths to entries.
    if (names_dev_input(path)) {
        if (directory_stat_fails) return std::nullopt;
        return FileStatus{0, 1, dir_mtime_};
    }
    std::string entry = resolve(path);
    if (entry.empty()) return std::nullopt;
    const FakeNode& node = *nodes_.at(entry);
    return FileStatus{node.rdev, node.ino, {0, 0}};
}

std::optional<std::vector<std::string>> FakeDevInput::list_directory(const std::string& path) {
    // Counts refused listings too.
    ++listings;
    if (!directory_readable || !names_dev_input(path)) return std::nullopt;
    // Names that are not usable event nodes, for the library to filter out; "event" has the prefix
    // but no number.
    std::vector<std::string> names = {"by-id", "mice", "js0", "event"};
    for (const auto& [entry, node] : nodes_) names.push_back(entry);
    for (const auto& [entry, target] : links_) names.push_back(entry);
    std::reverse(names.begin(), names.end()); // directory order is no order
    return names;
}

std::optional<std::string> FakeDevInput::realpath(const std::string& path) {
    std::string entry = resolve(path);
    if (entry.empty()) return std::nullopt;
    // Gives the path of the node behind a link, with doubled slashes removed.
    return PREFIX + entry;
}

std::optional<std::string> FakeDevInput::env(const char* name) {
    auto it = env_.find(name);
    if (it == env_.end()) return std::nullopt;
    return it->second;
}

} // namespace morvik_device_input::testing
