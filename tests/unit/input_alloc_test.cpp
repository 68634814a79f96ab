// Proof that polling the input library allocates nothing once its devices
// have been seen: this binary links the counting allocation functions and
// polls over the fake /dev/input and the fake window system, with zero to
// three gamepads on either path, for long enough to pass several rescans.

#include <gtest/gtest.h>

#include <string>

#include "fake_kernel.hpp"
#include "fake_window.hpp"
#include "morvik_device_input.hpp"
#include "support/counting_new.hpp"

namespace {

namespace mdi = morvik_device_input;

enum class Path { EventDevices, WindowSystem };

struct Case {
    Path path;
    int pads;
};

// Polls ten seconds of frames after a first poll, pressing and releasing the
// pads' south buttons and the keyboard's space bar as it goes.
long allocations_after_the_first_poll(const Case& c) {
    mdi::testing::FakeDevInput kernel;
    mdi::testing::FakeWindow window;
    std::vector<mdi::testing::FakeNode*> nodes;
    for (int i = 0; i < c.pads; ++i) {
        // Names past the short-string buffer, so a copied name would allocate.
        const std::string name = "Island Arcade Controller number " + std::to_string(i + 1);
        if (c.path == Path::EventDevices) nodes.push_back(&kernel.add_gamepad("event" + std::to_string(i), name));
        else window.gamepads[i] = {true, {}, {}, name};
    }
    mdi::Input input(mdi::default_config(), kernel, window);
    double now = 1.0;
    input.poll(now);
    for (int frame = 1; frame <= 600; ++frame) {
        const bool down = frame % 20 < 10;
        for (mdi::testing::FakeNode* node : nodes) node->keys[BTN_SOUTH] = down;
        for (int i = 0; c.path == Path::WindowSystem && i < c.pads; ++i) {
            if (down) window.gamepads[i].buttons.insert(7);
            else window.gamepads[i].buttons.erase(7);
        }
        if (down) window.keys.insert(32);
        else window.keys.erase(32);
        const long inserted = allocation_count(); // the fakes' own bookkeeping is not the poll's
        input.poll(now += 1.0 / 60.0);
        if (allocation_count() != inserted) return allocation_count() - inserted;
    }
    return 0;
}

TEST(InputAlloc, PollingAllocatesNothingAfterTheFirstPoll) {
    for (const Case& c : {Case{Path::EventDevices, 0}, Case{Path::EventDevices, 1}, Case{Path::EventDevices, 3},
                          Case{Path::WindowSystem, 1}, Case{Path::WindowSystem, 2}, Case{Path::WindowSystem, 3}}) {
        SCOPED_TRACE(testing::Message() << (c.path == Path::EventDevices ? "event devices, " : "window system, ")
                                        << c.pads << " pads");
        EXPECT_EQ(allocations_after_the_first_poll(c), 0);
    }
}

TEST(InputAlloc, TheCounterSeesAnAllocationInThisBinary) {
    const long before = allocation_count();
    ::operator delete(::operator new(4));
    EXPECT_EQ(allocation_count() - before, 1);
}

} // namespace
