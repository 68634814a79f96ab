#pragma once
// A fake /dev/input behind the Kernel seam: event nodes with key and axis
// capabilities, names, held state, queued events, force-feedback slots, symlinks
// and injected failures. Used by the library's tests and benchmarks.

#include <bitset>
#include <deque>
#include <linux/input.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "morvik_device_input/kernel.hpp"

namespace morvik_device_input::testing {

struct FakeNode {
    std::uint64_t rdev = 0;
    std::uint64_t ino = 0;
    std::string name;               // EVIOCGNAME bytes
    std::bitset<768> key_caps;      // EVIOCGBIT(EV_KEY)
    std::bitset<768> keys;          // EVIOCGKEY: held right now
    std::map<unsigned, input_absinfo> axes; // EVIOCGBIT(EV_ABS) and EVIOCGABS
    bool rumble = false;            // EV_FF with FF_RUMBLE
    int ff_slots = 16;

    // Failure injection.
    int open_errno = 0;                    // every open fails with this
    std::map<unsigned, int> ioctl_errno;   // by ioctl number (_IOC_NR), every call fails
    std::deque<int> upload_errnos;         // the next EVIOCSFF calls fail with these, one each
    std::deque<int> write_errnos;          // the next writes fail with these, one each
    int read_errno_after_queue = EAGAIN;   // what a read of an empty queue reports; 0 = end of file
    bool gone = false;                     // unplugged: every call on an open descriptor gives ENODEV

    // Observations.
    std::deque<input_event> queue;         // events waiting to be read
    std::map<std::int16_t, ff_effect> effects;
    std::vector<input_event> written;
    std::vector<ff_effect> uploads;        // every EVIOCSFF argument as received
    std::vector<std::int16_t> removed;     // every EVIOCRMFF id
    int reads = 0;
    int opens = 0;
};

class FakeDevInput final : public Kernel {
public:
    // A node /dev/input/<entry>; changes the directory's modification time.
    FakeNode& add(const std::string& entry);
    // A gamepad: face, shoulder, menu and thumb buttons, sticks 0..255 with flat 15
    // on ABS_X/Y/RX/RY, triggers 0..255 on ABS_Z/RZ, a hat.
    FakeNode& add_gamepad(const std::string& entry, const std::string& name);
    // A keyboard with KEY_A (and volume keys, as many have).
    FakeNode& add_keyboard(const std::string& entry);
    // A gpio-style device with volume up, volume down and power.
    FakeNode& add_system_keys(const std::string& entry, const std::string& name);
    void symlink(const std::string& entry, const std::string& target);
    // Removes the entry; open descriptors of it start failing with ENODEV.
    void unplug(const std::string& entry);
    // The same entry name for a different device (new inode).
    FakeNode& replace(const std::string& entry);
    FakeNode& node(const std::string& entry) { return *nodes_.at(entry); }

    // Queues an event (and updates the node's live state as the kernel would).
    void push(const std::string& entry, std::uint16_t type, std::uint16_t code, std::int32_t value);
    void key(const std::string& entry, std::uint16_t code, bool down) { push(entry, EV_KEY, code, down ? 1 : 0); }
    void axis(const std::string& entry, std::uint16_t code, std::int32_t value) { push(entry, EV_ABS, code, value); }

    void set_env(const std::string& name, const std::string& value) { env_[name] = value; }
    void advance_clock(std::int64_t nanoseconds);
    void touch_directory(); // a change of /dev/input's modification time alone
    bool directory_readable = true;
    bool directory_stat_fails = false;

    int listings = 0;
    std::size_t open_descriptors() const { return fds_.size(); }

    int open(const std::string& path, int flags) override;
    int close(int fd) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    ssize_t write(int fd, const void* buffer, std::size_t size) override;
    int ioctl(int fd, unsigned long request, void* argument) override;
    std::optional<FileStatus> stat(const std::string& path) override;
    std::optional<std::vector<std::string>> list_directory(const std::string& path) override;
    std::optional<std::string> realpath(const std::string& path) override;
    std::optional<std::string> env(const char* name) override;
    TimeSpec monotonic_now() override { return clock_; }

private:
    struct Descriptor {
        std::shared_ptr<FakeNode> node;
        int flags;
    };
    // The entry a /dev/input path names after following one symlink; empty when none.
    std::string resolve(const std::string& path) const;
    int fail(int error) const;

    std::map<std::string, std::shared_ptr<FakeNode>> nodes_;
    std::map<std::string, std::string> links_;
    std::map<int, Descriptor> fds_;
    std::map<std::string, std::string> env_;
    TimeSpec dir_mtime_{1000, 0};
    TimeSpec clock_{50, 0};
    int next_fd_ = 3;
    std::uint64_t next_ino_ = 100;
};

} // namespace morvik_device_input::testing
