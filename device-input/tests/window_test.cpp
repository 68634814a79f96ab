// The window-system fallback: raylib gamepad slots, the button table, trigger
// history, names and the keyboard's key-code table.

#include <gtest/gtest.h>

#include "fake_window.hpp"
#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;
using mdi::testing::FakeWindow;

namespace {

std::vector<mdi::WindowGamepad> read_pads(FakeWindow& window, std::uint8_t& history) {
    std::vector<mdi::WindowGamepad> pads;
    mdi::read_window_gamepads(window, history, pads);
    return pads;
}

TEST(WindowGamepads, SlotsInOrderWithNamesOrFallbacks) {
    FakeWindow window;
    window.gamepads[0] = {true, {}, {}, std::string("Pad \xff")};
    window.gamepads[2] = {true, {}, {}, std::nullopt};
    window.gamepads[3] = {true, {}, {}, std::string()}; // what raylib itself gives a nameless pad
    std::uint8_t history = 0;
    std::vector<mdi::WindowGamepad> pads = read_pads(window, history);
    ASSERT_EQ(pads.size(), 3u);
    EXPECT_EQ(pads[0].name, "Pad \xef\xbf\xbd");
    EXPECT_EQ(pads[1].name, "Gamepad 3");
    EXPECT_EQ(pads[2].name, "Gamepad 4");
    // Three read slots (availability, 15 buttons down and pressed, six axes, the name), one empty.
    EXPECT_EQ(window.gamepad_calls, 3 * (1 + 2 * 15 + 6 + 1) + 1);
    EXPECT_EQ(window.key_calls, 0);
}

TEST(WindowGamepads, ButtonTableMapsEachControl) {
    // raylib button for controls 0..14: south, east, west, north, back, guide, start,
    // thumbs, shoulders, then the dpad up, down, left, right.
    const std::array<int, 15> buttons = {7, 6, 8, 5, 13, 14, 15, 16, 17, 9, 11, 1, 3, 4, 2};
    for (unsigned control = 0; control < buttons.size(); ++control) {
        FakeWindow window;
        window.gamepads[1] = {true, {buttons[control], 10, 12}, {}, std::string("Pad")};
        std::uint8_t history = 0;
        mdi::GamepadState state = read_pads(window, history).at(0).state;
        std::array<bool, 17> expected{};
        expected[control] = true; // raylib's digital triggers 10 and 12 are never read
        EXPECT_EQ(state.controls, expected) << "control " << control;
    }
}

TEST(WindowGamepads, SticksAreClamped) {
    FakeWindow window;
    window.gamepads[0] = {true, {}, {1.3f, -2.0f, 0.25f, -0.5f, -1.0f, -1.0f}, std::nullopt};
    std::uint8_t history = 0;
    mdi::GamepadState state = read_pads(window, history).at(0).state;
    EXPECT_EQ(state.axes, (std::array<float, 6>{1.0f, -1.0f, 0.25f, -0.5f, 0.0f, 0.0f}));
}

TEST(WindowGamepads, TriggerHistoryDecidesWhatRawZeroMeans) {
    FakeWindow window;
    window.gamepads[1].available = true;
    std::uint8_t history = 0;
    struct Step {
        bool available;
        float raw;
        float trigger;
    };
    for (const Step& step : {Step{true, 0.0f, 0.0f}, Step{true, 0.0f, 0.0f}, Step{true, -0.2f, 0.4f},
                             Step{true, 0.0f, 0.5f}, Step{true, 1.0f, 1.0f}, Step{true, -1.0f, 0.0f},
                             Step{false, 0.0f, 0.0f}, Step{true, 0.0f, 0.0f}}) {
        window.gamepads[1].available = step.available;
        window.gamepads[1].axes[4] = step.raw;
        std::vector<mdi::WindowGamepad> pads = read_pads(window, history);
        if (!step.available) {
            EXPECT_TRUE(pads.empty());
            EXPECT_EQ(history, 0);
            continue;
        }
        EXPECT_FLOAT_EQ(pads.at(0).state.axes[4], step.trigger) << "raw " << step.raw;
        EXPECT_FLOAT_EQ(pads.at(0).state.axes[5], 0.0f);
    }
}

TEST(WindowGamepads, HistoryBitsArePerSlotAndSide) {
    FakeWindow window;
    window.gamepads[1] = {true, {}, {0, 0, 0, 0, 0.0f, 0.3f}, std::nullopt};
    std::uint8_t history = 0b0000'0001; // slot 0's left trigger has moved, slot 0 now gone
    read_pads(window, history);
    EXPECT_EQ(history, 0b0000'1000);
}

TEST(WindowKeys, EveryKeyPolledThroughItsCode) {
    FakeWindow window;
    window.keys = {257, 65, 301, 344};
    mdi::KeySet keys = mdi::read_window_keys(window);
    EXPECT_EQ(window.key_calls, 76 + 1); // every key, then the empty press queue
    mdi::KeySet expected{};
    for (const char* name : {"Enter", "KeyA", "F12", "ShiftRight"}) mdi::add_key(expected, *mdi::key_index(name));
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(mdi::has_key(keys, 40));
}

// xdotool's `key` and a quick finger press and release a key between two polls:
// raylib never sees it down, only in its queue of presses.
TEST(WindowKeys, ATapBetweenPollsCountsAsHeldForOnePoll) {
    FakeWindow window;
    window.keys = {265};                // ArrowUp held
    window.tap(264);                    // ArrowDown tapped
    window.tap(32);                     // Space tapped
    window.tap(265);                    // ArrowUp, pressed in this poll and still down
    window.tap(161);                    // a key raylib knows but KEYS has not
    mdi::KeySet keys = mdi::read_window_keys(window);
    mdi::KeySet expected{};
    for (const char* name : {"ArrowUp", "ArrowDown", "Space"}) mdi::add_key(expected, *mdi::key_index(name));
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(window.pressed_keys.empty());
    // The next poll: the taps are over, the held key stays.
    mdi::KeySet later{};
    mdi::add_key(later, *mdi::key_index("ArrowUp"));
    EXPECT_EQ(mdi::read_window_keys(window), later);
}

TEST(WindowGamepads, AButtonPressedSinceTheLastPollCountsAsHeld) {
    FakeWindow window;
    window.gamepads[0] = {true, {6}, {}, std::nullopt, {6, 1}}; // east held and newly down, dpad up pressed
    std::uint8_t history = 0;
    mdi::GamepadState state = read_pads(window, history).at(0).state;
    std::array<bool, 17> expected{};
    expected[*mdi::control_index("east")] = true;
    expected[*mdi::control_index("dpad_up")] = true;
    EXPECT_EQ(state.controls, expected);
}

TEST(WindowKeys, CodeTableSpotChecks) {
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"KeyZ", 90}, Case{"Digit9", 57}, Case{"ArrowUp", 265}, Case{"ArrowRight", 262},
                          Case{"Space", 32}, Case{"Escape", 256}, Case{"Backspace", 259}, Case{"Tab", 258},
                          Case{"Equal", 61}, Case{"Quote", 39}, Case{"Backquote", 96}, Case{"Slash", 47},
                          Case{"ControlLeft", 341}, Case{"AltRight", 346}, Case{"MetaRight", 347}, Case{"F1", 290}})
        EXPECT_EQ(mdi::KEY_CODES[*mdi::key_index(c.name)], c.code) << c.name;
}

} // namespace
