// The event-device layer against the fake /dev/input: discovery, classification,
// reading, latching, held state and axis normalisation.

#include <gtest/gtest.h>
#include <map>

#include "fake_kernel.hpp"
#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;
using mdi::testing::FakeDevInput;

namespace {

// Drives EventDevices against a simulated /dev/input, where nodes, events and errors are set up by
// hand. The usual course is to add nodes, poll once so that they are found and opened, then queue
// events and poll again to see what they did. Time is a number passed in, so a test reaches the
// next directory check by adding seconds to it. The parameterised suites share the same fixture,
// and the constants here are positions in the controls array of a gamepad.
constexpr unsigned SOUTH = 0, EAST = 1, BACK = 4, GUIDE = 5, DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13,
                   DPAD_RIGHT = 14;

// The kernel is a fixture member and the devices are locals of each test, so the kernel outlives
// the destructor that closes descriptors through it.
class EventDevicesTest : public ::testing::Test {
protected:
    FakeDevInput kernel;
    double now = 10.0;

    // Moves the clock on by a sixtieth of a second and starts from an empty EventRead, so nothing
    // seen in the result can be left over from an earlier poll.
    mdi::EventRead poll(mdi::EventDevices& devices) {
        mdi::EventRead read;
        devices.read_event_devices(now += 1.0 / 60.0, read);
        return read;
    }
};

// A keyboard is refused even when it also claims BTN_SOUTH, so the keyboard test must win over the
// gamepad test.
TEST_F(EventDevicesTest, KeyboardsAreClosedEvenWithGamepadButtons) {
    kernel.add_keyboard("event0").key_caps.set(BTN_SOUTH);
    kernel.add("event1").key_caps.set(KEY_B); // nothing useful
    mdi::EventDevices devices(kernel);
    mdi::EventRead read = poll(devices);
    EXPECT_TRUE(devices.devices().empty());
    EXPECT_TRUE(read.gamepads.empty());
    // Opened once to examine its capabilities, then closed with no event read from it.
    EXPECT_EQ(kernel.node("event0").opens, 1);
    EXPECT_EQ(kernel.node("event0").reads, 0);
    EXPECT_EQ(kernel.open_descriptors(), 0u);
}

// Names compare byte by byte and not by number: '1' sorts before '2', so event10 precedes event2.
// The order of gamepads follows from this.
TEST_F(EventDevicesTest, GamepadsAreOrderedBytewise) {
    kernel.add_gamepad("event2", "Second");
    kernel.add_gamepad("event10", "Tenth");
    kernel.add("eventX"); // begins with "event" but offers nothing: examined, dropped
    mdi::EventDevices devices(kernel);
    mdi::EventRead read = poll(devices);
    EXPECT_EQ(read.names, (std::vector<std::string>{"Tenth", "Second"}));
    ASSERT_EQ(devices.devices().size(), 2u);
    EXPECT_EQ(devices.devices()[0].path, "/dev/input/event10");
    EXPECT_EQ(kernel.node("eventX").opens, 1);
}

TEST_F(EventDevicesTest, GpioVolumeKeysAreSystemKeysOnly) {
    kernel.add_system_keys("event3", "gpio-keys");
    mdi::EventDevices devices(kernel);
    poll(devices);
    kernel.key("event3", KEY_VOLUMEUP, true);
    mdi::EventRead read = poll(devices);
    EXPECT_TRUE(read.gamepads.empty());
    EXPECT_TRUE(read.names.empty());
    // The slots are volume up, volume down and power.
    EXPECT_EQ(read.system_held, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(read.system_pressed, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(read.volume_keys_held, (std::array<bool, 2>{false, false}));
    // No new event arrives before this poll: held state carries over, whereas a press is reported
    // once.
    mdi::EventRead later = poll(devices);
    EXPECT_EQ(later.system_held, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(later.system_pressed, (std::array<bool, 3>{}));
}

struct VolumeCase {
    const char* name;
    // Value of MORVIK_VOLUME_KEYS_DEVICE for the case.
    const char* variable; // nullptr: unset
    bool link;            // /dev/input/morvik-volume-keys -> event4
    bool volume_keys;
};

class VolumeKeysDevice : public EventDevicesTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeKeysDevice, VolumeKeysGoApartAndAreNeverLatched) {
    kernel.add_system_keys("event4", "gpio-keys");
    if (GetParam().link) kernel.symlink("morvik-volume-keys", "event4");
    if (GetParam().variable) kernel.set_env("MORVIK_VOLUME_KEYS_DEVICE", GetParam().variable);
    mdi::EventDevices devices(kernel);
    poll(devices);
    kernel.key("event4", KEY_VOLUMEDOWN, true);
    kernel.key("event4", KEY_POWER, true);
    mdi::EventRead read = poll(devices);
    // When the node is the chosen volume device, its volume key moves to volume_keys_held and
    // leaves both system arrays. Power on the same node stays a system key either way.
    bool apart = GetParam().volume_keys;
    EXPECT_EQ(devices.devices().at(0).volume_keys, apart);
    EXPECT_EQ(read.volume_keys_held, (std::array<bool, 2>{false, apart}));
    EXPECT_EQ(read.system_held, (std::array<bool, 3>{false, !apart, true}));
    EXPECT_EQ(read.system_pressed, (std::array<bool, 3>{false, !apart, true}));
}

// The variable names the node, and the default link serves when it is unset or empty. In
// VariableOtherNode the link to event4 is present too, yet the variable points to event5 and wins.
// Paths are compared by the node they lead to, so repeated slashes and a link both match event4.
INSTANTIATE_TEST_SUITE_P(
    Targets, VolumeKeysDevice,
    ::testing::Values(VolumeCase{"DefaultSymlink", nullptr, true, true},
                      VolumeCase{"NoSymlink", nullptr, false, false},
                      VolumeCase{"VariableRepeatedSlashes", "/dev//input///event4", false, true},
                      VolumeCase{"VariableEmptyUsesDefault", "", true, true},
                      VolumeCase{"VariableOtherNode", "/dev/input/event5", true, false},
                      VolumeCase{"VariableThroughSymlink", "/dev/input/morvik-volume-keys", true, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EventDevicesTest, PressAndReleaseBetweenPollsLatchesOnly) {
    kernel.add_gamepad("event0", "Pad");
    mdi::EventDevices devices(kernel);
    poll(devices);
    kernel.key("event0", BTN_EAST, true);
    kernel.key("event0", BTN_EAST, false);
    // BTN_TR2 is a trigger, so its press is latched on axis 5 as a full 1.0 and not as a control.
    kernel.key("event0", BTN_TR2, true);
    kernel.key("event0", BTN_TR2, false);
    mdi::EventRead read = poll(devices);
    EXPECT_TRUE(read.latch.controls[EAST]);
    EXPECT_FLOAT_EQ(read.latch.axes[5], 1.0f);
    EXPECT_FALSE(read.gamepads.at(0).controls[EAST]);
    EXPECT_FLOAT_EQ(read.gamepads.at(0).axes[5], 0.0f);
    // A latch lasts for one poll.
    EXPECT_FALSE(poll(devices).latch.controls[EAST]);
}

TEST_F(EventDevicesTest, KeyHeldAtOpenIsNotAPress) {
    // Down in the node's key state before it is opened, with no event queued for it.
    kernel.add_gamepad("event0", "Pad").keys.set(BTN_SOUTH);
    mdi::EventDevices devices(kernel);
    mdi::EventRead first = poll(devices);
    EXPECT_FALSE(first.latch.controls[SOUTH]);
    EXPECT_TRUE(first.gamepads.at(0).controls[SOUTH]);
    kernel.push("event0", EV_KEY, BTN_SOUTH, 1); // a stray repeat of the held state
    kernel.push("event0", EV_KEY, BTN_SOUTH, 2); // auto-repeat
    EXPECT_FALSE(poll(devices).latch.controls[SOUTH]);
    kernel.key("event0", BTN_SOUTH, false);
    // The release makes this a real change from up to down, which is what latches; the repeated 1
    // and the 2 above were not.
    kernel.key("event0", BTN_SOUTH, true);
    EXPECT_TRUE(poll(devices).latch.controls[SOUTH]);
}

// The same kind of menu key has an effect or none depending on its device: KEY_BACK on the gamepad
// becomes the BACK control, while KEY_HOMEPAGE on a system-key node does not become GUIDE.
TEST_F(EventDevicesTest, AndroidMenuKeysCountOnGamepadsOnly) {
    kernel.add_gamepad("event0", "Pad").key_caps.set(KEY_BACK);
    kernel.add_system_keys("event1", "keys").key_caps.set(KEY_HOMEPAGE);
    mdi::EventDevices devices(kernel);
    poll(devices);
    kernel.key("event0", KEY_BACK, true);
    kernel.key("event1", KEY_HOMEPAGE, true);
    mdi::EventRead read = poll(devices);
    ASSERT_EQ(read.gamepads.size(), 1u);
    EXPECT_TRUE(read.gamepads[0].controls[BACK]);
    EXPECT_TRUE(read.latch.controls[BACK]);
    EXPECT_FALSE(read.latch.controls[GUIDE]);
}

struct HatCase {
    std::uint16_t code;
    // Position of the hat when the device is opened, which sets held state without a press.
    std::int32_t from;
    std::int32_t to;
    int latched; // control index or -1
    int held;
};

class Hats : public EventDevicesTest, public ::testing::WithParamInterface<HatCase> {};

TEST_P(Hats, ChangeOfDirectionIsAPress) {
    kernel.add_gamepad("event0", "Pad").axes[GetParam().code].value = GetParam().from;
    mdi::EventDevices devices(kernel);
    poll(devices);
    kernel.axis("event0", GetParam().code, GetParam().to);
    mdi::EventRead read = poll(devices);
    for (unsigned c : {DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT}) {
        // A latched value of -1 equals no index, so in those cases none of the four directions may
        // be latched. The held check below works the same way.
        EXPECT_EQ(read.latch.controls[c], static_cast<int>(c) == GetParam().latched) << c;
        EXPECT_EQ(read.gamepads.at(0).controls[c], static_cast<int>(c) == GetParam().held) << c;
    }
}

// A jump from one side to the other without passing the centre is a new press: ABS_HAT0Y from -1
// to 1 latches and holds down. Going back to 0 latches nothing and holds nothing, and an event
// repeating -1 keeps up held without a second press.
INSTANTIATE_TEST_SUITE_P(Directions, Hats,
                         ::testing::Values(HatCase{ABS_HAT0Y, -1, 1, DPAD_DOWN, DPAD_DOWN},
                                           HatCase{ABS_HAT0Y, -1, 0, -1, -1},
                                           HatCase{ABS_HAT0Y, 0, -1, DPAD_UP, DPAD_UP},
                                           HatCase{ABS_HAT0Y, -1, -1, -1, DPAD_UP},
                                           HatCase{ABS_HAT0X, 1, -1, DPAD_LEFT, DPAD_LEFT},
                                           HatCase{ABS_HAT0X, 0, 1, DPAD_RIGHT, DPAD_RIGHT}));

struct AxisCase {
    input_absinfo info; // value, minimum, maximum, fuzz, flat
    float stick;
};

class StickAxes : public EventDevicesTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(StickAxes, NormaliseAroundTheCentre) {
    kernel.add_gamepad("event0", "Pad").axes[ABS_X] = GetParam().info;
    mdi::EventDevices devices(kernel);
    EXPECT_FLOAT_EQ(poll(devices).gamepads.at(0).axes[0], GetParam().stick);
}

// The range 0 to 255 has its centre and half width at 127.5, so 128 is 0.5 off centre, within the
// flat zone of 15, and reads 0. For -16384 the centre is -0.5 and the half width 32767.5, giving
// about -0.5. A range of no width gives 0 instead of a division by zero, and 300 is clamped to 1.
// In the last case maximum minus minimum does not fit in 32 bits, so the arithmetic must be wider.
INSTANTIATE_TEST_SUITE_P(Ranges, StickAxes,
                         ::testing::Values(AxisCase{{128, 0, 255, 0, 15, 0}, 0.0f},
                                           AxisCase{{255, 0, 255, 0, 15, 0}, 1.0f},
                                           AxisCase{{0, 0, 255, 0, 15, 0}, -1.0f},
                                           AxisCase{{-16384, -32768, 32767, 0, 0, 0}, -16383.5f / 32767.5f},
                                           AxisCase{{5, 5, 5, 0, 0, 0}, 0.0f},
                                           AxisCase{{300, 0, 255, 0, 0, 0}, 1.0f},
                                           AxisCase{{INT32_MIN, INT32_MIN, INT32_MAX, 0, 0, 0}, -1.0f}));

TEST_F(EventDevicesTest, TriggerWithoutRangeFollowsItsButton) {
    mdi::testing::FakeNode& pad = kernel.add_gamepad("event0", "Pad");
    // Minimum equals maximum, so the 40 cannot be scaled; BTN_TL2 decides instead, giving 0 now
    // and 1 once it is pressed.
    pad.axes[ABS_Z] = {40, 0, 0, 0, 0, 0};
    pad.axes[ABS_RZ] = {64, 0, 255, 0, 0, 0};
    mdi::EventDevices devices(kernel);
    mdi::EventRead read = poll(devices);
    EXPECT_FLOAT_EQ(read.gamepads.at(0).axes[4], 0.0f);
    // A trigger with a range runs from 0 to 1 and has no centre, so 64 of 255 is about 0.25.
    EXPECT_FLOAT_EQ(read.gamepads.at(0).axes[5], 64.0f / 255.0f);
    kernel.key("event0", BTN_TL2, true);
    EXPECT_FLOAT_EQ(poll(devices).gamepads.at(0).axes[4], 1.0f);
}

struct LayoutCase {
    const char* name;
    std::map<unsigned, std::int32_t> values; // axis code -> value on a 0..255 range; absent axes removed
    // Left x and y, right x and y, left trigger, right trigger.
    std::array<float, 6> axes;
};

class AxisLayouts : public EventDevicesTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AxisLayouts, PickSticksAndTriggers) {
    mdi::testing::FakeNode& pad = kernel.add_gamepad("event0", "Pad");
    // Drops the axes add_gamepad put there, so the device has exactly those of the case.
    pad.axes.clear();
    for (const auto& [code, value] : GetParam().values) pad.axes[code] = {value, 0, 255, 0, 0, 0};
    mdi::EventDevices devices(kernel);
    EXPECT_EQ(poll(devices).gamepads.at(0).axes, GetParam().axes);
}

// ABS_Z and ABS_RZ change their role with the layout. With gas and brake but no ABS_RX or ABS_RY
// they are the right stick, so 255 and 0 give 1 and -1, and brake 51 gives a left trigger of 0.2.
// A single right-stick axis, ABS_RY, is enough to make them triggers again: Z 51 gives 0.2, RZ 0
// gives 0, gas and brake are ignored, and the absent ABS_RX reads 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AxisLayouts,
    ::testing::Values(
        LayoutCase{"Standard",
                   {{ABS_X, 0}, {ABS_Y, 255}, {ABS_RX, 255}, {ABS_RY, 0}, {ABS_Z, 51}, {ABS_RZ, 255}},
                   {-1.0f, 1.0f, 1.0f, -1.0f, 0.2f, 1.0f}},
        LayoutCase{"GasAndBrakeWithoutRightStick",
                   {{ABS_Z, 255}, {ABS_RZ, 0}, {ABS_BRAKE, 51}, {ABS_GAS, 255}},
                   {0.0f, 0.0f, 1.0f, -1.0f, 0.2f, 1.0f}},
        LayoutCase{"GasAndBrakeBesideARightStick",
                   {{ABS_RY, 255}, {ABS_Z, 51}, {ABS_RZ, 0}, {ABS_BRAKE, 255}, {ABS_GAS, 255}},
                   {0.0f, 0.0f, 0.0f, 1.0f, 0.2f, 0.0f}}),
    [](const auto& test) { return std::string(test.param.name); });

struct GoneCase {
    const char* name;
    int read_errno; // after the queue; 0 = end of file
    bool kept;
};

class ReadEnd : public EventDevicesTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ReadEnd, EagainKeepsTheDeviceAnythingElseDropsIt) {
    kernel.add_gamepad("event0", "Pad");
    kernel.add_gamepad("event1", "Other");
    mdi::EventDevices devices(kernel);
    poll(devices);
    kernel.node("event0").read_errno_after_queue = GetParam().read_errno;
    kernel.key("event0", BTN_SOUTH, true);
    EXPECT_TRUE(poll(devices).latch.controls[SOUTH]); // a short read ends the poll before the failure shows
    // The queue is empty now, so this read meets the configured result at once.
    mdi::EventRead read = poll(devices);
    std::vector<std::string> names = GetParam().kept ? std::vector<std::string>{"Pad", "Other"}
                                                     : std::vector<std::string>{"Other"};
    EXPECT_EQ(read.names, names);
    // A dropped device must also have its descriptor closed, and the other gamepad must be left
    // alone.
    EXPECT_EQ(kernel.open_descriptors(), names.size());
}

// EAGAIN is how a non-blocking read says that nothing is waiting, so the device stays. End of file
// and the other errors mean it can no longer be read.
INSTANTIATE_TEST_SUITE_P(Errors, ReadEnd,
                         ::testing::Values(GoneCase{"Eagain", EAGAIN, true}, GoneCase{"EndOfFile", 0, false},
                                           GoneCase{"Eio", EIO, false}, GoneCase{"Enodev", ENODEV, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(EventDevicesTest, UnplugDropsInTheSamePollAndReplugReturns) {
    kernel.add_gamepad("event0", "Pad");
    mdi::EventDevices devices(kernel);
    poll(devices);
    kernel.unplug("event0");
    EXPECT_TRUE(poll(devices).names.empty()); // not due for a listing: the read finds it gone
    EXPECT_EQ(kernel.open_descriptors(), 0u);
    kernel.add_gamepad("event0", "Pad again");
    // Takes the clock past the next directory check; without it the new node would not be looked
    // for yet.
    now += 3.0;
    EXPECT_EQ(poll(devices).names, std::vector<std::string>{"Pad again"});
}

TEST_F(EventDevicesTest, LostDeviceForcesAListingThoughTheDirectoryDidNotChange) {
    // Nothing is queued, so the device is opened and lost again within the first poll.
    kernel.add_gamepad("event0", "Pad").read_errno_after_queue = EIO;
    mdi::EventDevices devices(kernel);
    poll(devices);
    EXPECT_TRUE(devices.devices().empty());
    now += 3.0;
    poll(devices);
    // The node never left the directory, so its modification time is unchanged and would hold back
    // a listing. Losing a device has to override that, or this one would stay closed.
    EXPECT_EQ(kernel.listings, 2);
    EXPECT_EQ(kernel.node("event0").opens, 2);
}

TEST_F(EventDevicesTest, ListingIsPacedAndGatedByModificationTime) {
    kernel.add_gamepad("event0", "Pad");
    mdi::EventDevices devices(kernel);
    struct Step {
        double advance;
        bool touch;
        int listings;
    };
    // The clock starts at 10. At 11 a change is waiting but no check is due; at 12.5 it is found,
    // making listing 2. At 15 a check is due but nothing changed. The change at 17.5 gives listing
    // 3, the one at 18 comes too soon, and it is picked up at 20.1 as listing 4, so a change seen
    // early is delayed and not lost.
    for (const Step& step : {Step{0.0, false, 1}, Step{1.0, true, 1}, Step{1.5, false, 2}, Step{2.5, false, 2},
                             Step{2.5, true, 3}, Step{0.5, true, 3}, Step{2.1, false, 4}}) {
        now += step.advance;
        if (step.touch) kernel.touch_directory();
        mdi::EventRead read;
        // Called directly, because poll would add a sixtieth of a second to each step.
        devices.read_event_devices(now, read);
        EXPECT_EQ(kernel.listings, step.listings) << "at " << now;
    }
}

// With no modification time to compare, an unchanged directory cannot be recognised, so three
// checks 2.5 seconds apart make three listings.
TEST_F(EventDevicesTest, UnreadableModificationTimeListsAtEveryDueCheck) {
    kernel.directory_stat_fails = true;
    mdi::EventDevices devices(kernel);
    mdi::EventRead read;
    for (int i = 0; i < 3; ++i) devices.read_event_devices(now += 2.5, read);
    EXPECT_EQ(kernel.listings, 3);
}

TEST_F(EventDevicesTest, ReadsDrainSixtyFourRecordsAtATime) {
    kernel.add_gamepad("event0", "Pad");
    mdi::EventDevices devices(kernel);
    poll(devices);
    for (int i = 0; i < 32; ++i) kernel.key("event0", BTN_NORTH, i % 2 == 0); // 32 records
    for (int i = 0; i < 63; ++i) kernel.push("event0", EV_SYN, SYN_REPORT, 0);
    kernel.key("event0", BTN_SOUTH, true); // record 96
    int before = kernel.node("event0").reads;
    mdi::EventRead read = poll(devices);
    // There are 96 records: the first read fills its 64 and the second returns 32. A short read
    // means the queue is drained, so no third one is made.
    EXPECT_EQ(kernel.node("event0").reads - before, 2); // one full read, one short
    EXPECT_TRUE(read.latch.controls[SOUTH]);
    // A full buffer does not tell whether more is waiting, so exactly 64 records still cost a
    // second read.
    for (int i = 0; i < 64; ++i) kernel.push("event0", EV_SYN, SYN_REPORT, 0);
    before = kernel.node("event0").reads;
    poll(devices);
    EXPECT_EQ(kernel.node("event0").reads - before, 2); // exactly full, then EAGAIN
}

// Failures differ in weight: a node that cannot be opened or whose key bits cannot be read is left
// out, while one without a readable name is kept with an empty name.
TEST_F(EventDevicesTest, FailedQueriesSkipOrDegrade) {
    kernel.add_gamepad("event0", "Pad").open_errno = EACCES;
    kernel.add_gamepad("event1", "Bits").ioctl_errno[_IOC_NR(EVIOCGBIT(EV_KEY, 0))] = EIO;
    kernel.add_gamepad("event2", "Nameless").ioctl_errno[_IOC_NR(EVIOCGNAME(0))] = EIO;
    // The stray first byte and the cut-off sequence at the end become one replacement character
    // each.
    kernel.add_gamepad("event3", "\xff" "Pad\xe2\x82");
    mdi::EventDevices devices(kernel);
    EXPECT_EQ(poll(devices).names, (std::vector<std::string>{"", "\xef\xbf\xbdPad\xef\xbf\xbd"}));
    // Event2 and event3 stay open; event1 must have been closed again after its failed query.
    EXPECT_EQ(kernel.open_descriptors(), 2u);
    kernel.node("event0").open_errno = 0;
    // The listing is repeated only if the directory changed, and clearing the error does not count
    // as a change.
    kernel.touch_directory();
    now += 3.0;
    EXPECT_EQ(poll(devices).names.size(), 3u); // the unopenable node is tried again
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    // One replacement stands for the longest valid start of a sequence. The cut-off f0 9f 8e is
    // such a start and gives one, whereas c0 can never lead, so c0 and af give one each. In ed a0
    // 80 the second byte is out of range after ed, so the three bytes fail separately.
    for (const Case& c : {Case{"Xbox", "Xbox"}, Case{"\xe6\x89\x8b\xe6\x9f\x84", "\xe6\x89\x8b\xe6\x9f\x84"},
                          Case{"a\x80z", "a\xef\xbf\xbdz"}, Case{"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
                          Case{"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
                          Case{"\xf0\x9f\x8e\xae!", "\xf0\x9f\x8e\xae!"}, Case{"\xf0\x9f\x8e", "\xef\xbf\xbd"}})
        EXPECT_EQ(mdi::sanitize_utf8(c.in), c.out) << c.in;
}

TEST_F(EventDevicesTest, DestructionClosesEveryDescriptor) {
    kernel.add_gamepad("event0", "Pad");
    kernel.add_system_keys("event1", "keys");
    {
        mdi::EventDevices devices(kernel);
        poll(devices);
        EXPECT_EQ(kernel.open_descriptors(), 2u);
        // Both objects are destroyed at the end of this block. The move must hand the descriptors
        // over, and the count of 0 afterwards shows that none was left open on the way.
        mdi::EventDevices moved(std::move(devices));
    }
    EXPECT_EQ(kernel.open_descriptors(), 0u);
}

} // namespace
