// Input::poll end to end over both fakes: source priority, latches in the Frame,
// the three mappings, guide, and the rumble and scan wiring.

#include <gtest/gtest.h>

#include "fake_kernel.hpp"
#include "fake_window.hpp"
#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;
using mdi::Button;
using mdi::testing::FakeDevInput;
using mdi::testing::FakeWindow;

namespace {

// Key and button numbers as raylib codes them, because the fake window is driven below the
// library's own name tables.
constexpr int RAYLIB_SPACE = 32;
constexpr int RAYLIB_RIGHT_FACE_RIGHT = 6; // "east"

// Both fakes must outlive the Input built on them, so they are fixture members and the Input is a
// local of each test. GoogleTest makes a new fixture for each test, so call counts start from
// zero.
class InputTest : public ::testing::Test {
protected:
    FakeDevInput kernel;
    FakeWindow window;
    double now = 1.0;

    // Creating an Input already lists the device directory for rumble, so a test adds its pads to
    // the kernel before calling this.
    mdi::Input input() { return mdi::Input(mdi::default_config(), kernel, window); }
    // Moves the clock on before polling, so the times Input sees strictly increase, starting just
    // above 1.0.
    mdi::Frame poll(mdi::Input& in) { return in.poll(now += 1.0 / 60.0); }
};

TEST_F(InputTest, KeyboardOnlyWithoutAnyGamepad) {
    window.keys = {RAYLIB_SPACE};
    mdi::Input in = input();
    mdi::Frame frame = poll(in);
    EXPECT_TRUE(frame.keyboard_active);
    EXPECT_TRUE(frame.devices.empty());
    EXPECT_TRUE(frame.active(Button::A));
    EXPECT_TRUE(frame.keyboard.buttons[Button::A]);
    EXPECT_FALSE(frame.gamepad.buttons[Button::A]);
    EXPECT_FALSE(frame.active(Button::B));
}

TEST_F(InputTest, EventGamepadShutsOutWindowAndKeyboard) {
    kernel.add_gamepad("event0", "Kernel Pad");
    window.keys = {RAYLIB_SPACE};
    // East maps to A just as Space does, so A would show up if either fallback were read. The zero
    // call count below goes further: the window was not even asked.
    window.gamepads[0] = {true, {RAYLIB_RIGHT_FACE_RIGHT}, {}, std::string("Window Pad")};
    mdi::Input in = input();
    mdi::Frame frame = poll(in);
    EXPECT_EQ(frame.devices, std::vector<std::string>{"Kernel Pad"});
    EXPECT_FALSE(frame.keyboard_active);
    EXPECT_FALSE(frame.active(Button::A));
    EXPECT_EQ(window.key_calls + window.gamepad_calls, 0);
}

TEST_F(InputTest, WindowGamepadShutsOutTheKeyboard) {
    window.keys = {RAYLIB_SPACE};
    // The pad has no name, so slot 1 is reported by its number counted from one. The last two axes
    // are triggers, where -1 is fully released.
    window.gamepads[1] = {true, {RAYLIB_RIGHT_FACE_RIGHT}, {0.6f, 0, 0, 0, -1, -1}, std::nullopt};
    mdi::Input in = input();
    mdi::Frame frame = poll(in);
    EXPECT_EQ(frame.devices, std::vector<std::string>{"Gamepad 2"});
    EXPECT_FALSE(frame.keyboard_active);
    EXPECT_EQ(window.key_calls, 0);
    EXPECT_TRUE(frame.mapped.buttons[Button::A]);
    EXPECT_TRUE(frame.gamepad.buttons[Button::A]);
    EXPECT_FALSE(frame.keyboard.buttons[Button::A]);
    // The left deadzone of 0.2 is cut off and the rest stretched to full range: (0.6 - 0.2) / 0.8
    // = 0.5. The raw stick keeps 0.6.
    EXPECT_NEAR(frame.mapped.sticks[0].x, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(frame.mapped.raw_sticks[0].x, 0.6f);
}

TEST_F(InputTest, PressBetweenPollsIsActiveThoughNotHeld) {
    kernel.add_gamepad("event0", "Pad");
    mdi::Input in = input();
    // Event devices are first looked for in a poll, so this one has to come before the presses for
    // them to fall between two polls.
    poll(in);
    kernel.key("event0", BTN_EAST, true);
    kernel.key("event0", BTN_EAST, false);
    kernel.key("event0", BTN_TL2, true);
    kernel.key("event0", BTN_TL2, false);
    mdi::Frame frame = poll(in);
    // Both keys are up again by the time of the poll, so the mapped state is false and only the
    // latch still tells of the press.
    EXPECT_FALSE(frame.mapped.buttons[Button::A]);
    EXPECT_TRUE(frame.latched[Button::A]);
    EXPECT_TRUE(frame.active(Button::A));
    EXPECT_TRUE(frame.active(Button::L2));
    EXPECT_FALSE(frame.active(Button::B));
    // A latch lasts for one frame; without its clearing a single tap would repeat forever.
    EXPECT_FALSE(poll(in).active(Button::A));
}

TEST_F(InputTest, KeyTappedBetweenPollsIsActiveForOnePoll) {
    mdi::Input in = input();
    poll(in);
    window.tap(RAYLIB_SPACE);
    window.tap(300);  // F11, bound to nothing: still among the frame's keys
    mdi::Frame frame = poll(in);
    EXPECT_TRUE(frame.active(Button::A));
    mdi::KeySet tapped{};
    mdi::add_key(tapped, *mdi::key_index("Space"));
    mdi::add_key(tapped, *mdi::key_index("F11"));
    // The whole sets are compared, so a missing tap and a stray key both fail here.
    EXPECT_EQ(frame.keys, tapped);
    frame = poll(in);
    EXPECT_FALSE(frame.active(Button::A));
    EXPECT_EQ(frame.keys, mdi::KeySet{});
}

// Which device spoke last decides whose button names the game prints.
TEST_F(InputTest, LastDeviceIsTheOneWhoseInputCameMostRecently) {
    mdi::Input in = input();
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::None); // nothing touched yet
    window.tap(71);                                          // G, bound to nothing, is still the keyboard
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::Keyboard);
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::Keyboard); // kept while nothing happens

    // A window-system pad that rests says nothing; its stick past the deadzone does.
    window.gamepads[0] = {true, {}, {0.1f, 0, 0, 0, -1, -1}, std::nullopt};
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::Keyboard);
    // Past the deadzone, (0.7 - 0.2) / 0.8 = 0.625, which counts as input; the earlier 0.1 was cut
    // to zero.
    window.gamepads[0].axes[0] = 0.7f;
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::Gamepad);
    // The pad has to go first, since a window gamepad keeps the keyboard from being read.
    window.gamepads[0] = {};

    window.keys = {RAYLIB_SPACE};
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::Keyboard);
}

TEST_F(InputTest, AnEventDevicePressBetweenPollsMakesTheGamepadLast) {
    kernel.add_gamepad("event0", "Pad");
    window.tap(RAYLIB_SPACE); // never read: the kernel's pad shuts the keyboard out
    mdi::Input in = input();
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::None);
    kernel.key("event0", BTN_SOUTH, true);
    kernel.key("event0", BTN_SOUTH, false);
    EXPECT_EQ(poll(in).last_device, mdi::DeviceKind::Gamepad);
}

TEST_F(InputTest, GuideAndSystemKeysReachTheFrame) {
    kernel.add_gamepad("event0", "Pad");
    kernel.add_system_keys("event1", "gpio-keys");
    mdi::Input in = input();
    poll(in);
    kernel.key("event0", BTN_MODE, true);
    kernel.key("event1", KEY_POWER, true);
    mdi::Frame frame = poll(in);
    EXPECT_TRUE(frame.guide);
    // The system key device delivers its keys but is not listed among the gamepads.
    EXPECT_EQ(frame.devices, std::vector<std::string>{"Pad"});
    // KEY_POWER is the third system key. It is still down, so it is held as well as pressed.
    EXPECT_EQ(frame.system_held, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(frame.system_pressed, (std::array<bool, 3>{false, false, true}));
}

TEST_F(InputTest, UnpluggedGamepadGivesWayToTheKeyboardInTheSamePoll) {
    kernel.add_gamepad("event0", "Pad");
    window.keys = {RAYLIB_SPACE};
    mdi::Input in = input();
    EXPECT_FALSE(poll(in).keyboard_active);
    kernel.unplug("event0");
    // Loss of the pad and the fallback must happen in one poll, or the held Space would go missing
    // for a frame.
    mdi::Frame frame = poll(in);
    EXPECT_TRUE(frame.devices.empty());
    EXPECT_TRUE(frame.keyboard_active);
    EXPECT_TRUE(frame.active(Button::A));
}

TEST_F(InputTest, ScansRumbleAtCreationAndRumblesThroughTheSet) {
    mdi::testing::FakeNode& pad = kernel.add_gamepad("event0", "Pad");
    {
        mdi::Input in = input();
        EXPECT_EQ(kernel.listings, 1); // the rumble scan; event devices wait for the first poll
        in.rumble(90, 1.0f, 0.7f);
        ASSERT_EQ(pad.uploads.size(), 1u);
        in.stop_rumble();
        EXPECT_TRUE(pad.effects.empty());
        // Started again and left running, so that the end of the scope shows the destructor
        // removing the effect.
        in.rumble(90, 1.0f, 0.7f);
        poll(in);
        EXPECT_EQ(kernel.listings, 2);
    }
    EXPECT_TRUE(pad.effects.empty());
    EXPECT_EQ(kernel.open_descriptors(), 0u);
}

TEST_F(InputTest, NoDevicesAtAllStillGivesACompleteFrame) {
    kernel.directory_readable = false;
    kernel.directory_stat_fails = true;
    mdi::Input in = input();
    mdi::Frame frame = poll(in);
    EXPECT_TRUE(frame.keyboard_active);
    // With the directory unreadable and no key held, every button must come out inactive rather
    // than unset.
    for (Button b : Button::ALL) EXPECT_FALSE(frame.active(b));
}

} // namespace
