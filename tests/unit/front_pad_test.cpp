/*
 * Checks how Pad::read turns one input Frame and the previous Pad into held buttons, fresh presses
 * and a stick position, and how controls() turns those into movement and shots for the game. The
 * previous Pad matters only for telling a new press from a held one, so most cases pass an empty
 * one. The last test covers prompt_device, which reads the Frame directly.
 */
#include "front/pad.hpp"

#include <gtest/gtest.h>

namespace {

using morvik_device_input::Frame;

// Fills only the mapped buttons and the first stick; latched presses and device details keep their
// defaults, and the tests that need them set them afterwards.
Frame frame_of(std::uint32_t buttons, float x = 0.0f, float y = 0.0f) {
    Frame frame;
    for (Button button : Button::ALL) frame.mapped.buttons[button] = (buttons & bit(button)) != 0;
    frame.mapped.sticks[0] = {x, y};
    return frame;
}

} // namespace

TEST(Pad, StickBeyondThePressThresholdAlsoSetsTheDirectionButton) {
    struct Case {
        float x, y;
        std::uint32_t held;
    };
    // Positive y is down. Pushing past 0.55 on both axes holds two directions at once, while the
    // stick values themselves come through unchanged.
    const Case cases[] = {
        {0.56f, 0.0f, bit(Button::Right)},
        {-0.56f, 0.0f, bit(Button::Left)},
        {0.0f, 0.56f, bit(Button::Down)},
        {0.0f, -0.56f, bit(Button::Up)},
        {0.55f, -0.55f, 0},  // the comparison is strict
        {0.7f, 0.7f, bit(Button::Right) | bit(Button::Down)},
    };
    for (const Case& c : cases) {
        const Pad pad = Pad::read(frame_of(0, c.x, c.y), Pad{});
        EXPECT_EQ(pad.held, c.held) << c.x << ", " << c.y;
        EXPECT_EQ(pad.stick.x, c.x);
        EXPECT_EQ(pad.stick.y, c.y);
    }
}

TEST(Pad, ControlsUseTheStickPastIdleElseTheDirectionButtons) {
    struct Case {
        std::uint32_t buttons;
        float x;
        float want_x;
    };
    // A stick at 0.56 also holds Right, yet the result is 0.56 and not 1, so the stick is asked
    // first. At 0.05 it is idle and the buttons decide, with Left and Right together cancelling to
    // 0.
    const Case cases[] = {
        {0, 0.56f, 0.56f},
        {bit(Button::Left), 0.05f, -1.0f},
        {bit(Button::Left) | bit(Button::Right), 0.05f, 0.0f},
        {bit(Button::Right), 0.0f, 1.0f},
        {bit(Button::Left), 0.3f, 0.3f}, // an analogue stick wins over the button
        {0, -0.08f, 0.0f},               // 0.08 still counts as idle
    };
    for (const Case& c : cases) {
        const Controls controls = Pad::read(frame_of(c.buttons, c.x), Pad{}).controls();
        EXPECT_EQ(controls.x, c.want_x) << c.buttons << " " << c.x;
    }
    // The stick's y becomes the court's z, with up negative.
    EXPECT_EQ(Pad::read(frame_of(bit(Button::Up)), Pad{}).controls().z, -1.0f);
    EXPECT_EQ(Pad::read(frame_of(0, 0.0f, 0.4f), Pad{}).controls().z, 0.4f);
}

TEST(Pad, ShotAndDashButtons) {
    const Controls none = Pad::read(frame_of(0), Pad{}).controls();
    EXPECT_EQ(none, Controls{});
    const Controls all = Pad::read(frame_of(bit(Button::A) | bit(Button::B) | bit(Button::X) | bit(Button::R1)),
                                   Pad{}).controls();
    EXPECT_TRUE(all.drive && all.slice && all.lob && all.dash);
    const Controls lob = Pad::read(frame_of(bit(Button::X) | bit(Button::L1)), Pad{}).controls();
    // Comparing the whole struct shows that L1 adds no action of its own.
    EXPECT_EQ(lob, (Controls{.lob = true}));
}

TEST(Pad, AButtonHeldAcrossTwoFramesIsFreshOnlyInTheFirst) {
    const Pad first = Pad::read(frame_of(bit(Button::A)), Pad{});
    const Pad second = Pad::read(frame_of(bit(Button::A) | bit(Button::B)), first);
    EXPECT_TRUE(first.press(Button::A));
    EXPECT_TRUE(second.now(Button::A));
    EXPECT_FALSE(second.press(Button::A));
    EXPECT_TRUE(second.press(Button::B));
}

TEST(Pad, ALatchedPressCountsAsHeld) {
    Frame frame = frame_of(0);
    // The button is up in the mapped state, so the latch alone has to produce the press.
    frame.latched[Button::Start] = true;
    const Pad pad = Pad::read(frame, Pad{});
    EXPECT_EQ(pad.held, bit(Button::Start));
    EXPECT_TRUE(pad.press(Button::Start));
}

TEST(Pad, PromptsNameTheKeyboardWithoutAGamepadOrWhenTheKeyboardSpokeLast) {
    using morvik_device_input::DeviceKind;
    struct Case {
        bool keyboard_active;
        DeviceKind last;
        PromptDevice device;
    };
    // An active keyboard wins whatever the last device was. Otherwise only a last device of
    // Keyboard gives keyboard prompts, and None falls to the pad.
    const Case cases[] = {
        {true, DeviceKind::None, PromptDevice::Keyboard},     {true, DeviceKind::Gamepad, PromptDevice::Keyboard},
        {false, DeviceKind::Keyboard, PromptDevice::Keyboard}, {false, DeviceKind::Gamepad, PromptDevice::Pad},
        {false, DeviceKind::None, PromptDevice::Pad},
    };
    for (const Case& c : cases) {
        Frame frame;
        frame.keyboard_active = c.keyboard_active;
        frame.last_device = c.last;
        EXPECT_EQ(prompt_device(frame), c.device) << c.keyboard_active << " " << int(c.last);
    }
}
