// map_input: merging gamepads, button values, triggers, keyboard sticks and the radial deadzone.

#include <gtest/gtest.h>

#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;

namespace {

// Built once and shared as const. A test that changes bindings or deadzones works on its own copy,
// so no change leaks into another test.
const mdi::Config& builtin() {
    static const mdi::Config config = mdi::default_config();
    return config;
}

// Names must be in the key table, since the lookup result is dereferenced without a check.
mdi::RawInput with_keys(std::initializer_list<const char*> names) {
    mdi::RawInput raw;
    for (const char* name : names) mdi::add_key(raw.keys, *mdi::key_index(name));
    return raw;
}

// Sets the left stick only, with y negative for up; the other axes keep their defaults.
mdi::GamepadState stick(float x, float y) {
    mdi::GamepadState state;
    state.axes[0] = x;
    state.axes[1] = y;
    return state;
}


TEST(MapInput, SpaceHoldsA) {
    mdi::Mapped mapped = mdi::map_input(builtin(), with_keys({"Space"}));
    // Going through all buttons also catches a Space that holds something besides A.
    for (mdi::Button b : mdi::Button::ALL) EXPECT_EQ(mapped.buttons[b], b == mdi::Button::A) << b;
}

TEST(MapInput, KeySetHighWordIsKeysFromSixtyFour) {
    mdi::Config config = builtin();
    config.keyboard[mdi::Button::Start] = {*mdi::key_index("F3")};
    mdi::RawInput raw;
    // The bit is set by hand instead of through add_key, which pins down the layout itself: key
    // 66, F3, is bit 66 - 64 = 2 of the second word.
    raw.keys[1] = std::uint64_t{1} << (66 - 64);
    EXPECT_TRUE(mdi::map_input(config, raw).buttons[mdi::Button::Start]);
}

TEST(MapInput, GamepadControlsThroughTheirBindings) {
    mdi::GamepadState pad;
    pad.controls[*mdi::control_index("east")] = true;
    pad.controls[*mdi::control_index("dpad_left")] = true;
    pad.controls[*mdi::control_index("guide")] = true; // bound to nothing
    mdi::Mapped mapped = mdi::map_input(builtin(), {{}, {pad}});
    // Comparing the whole array shows that guide, though held, sets no button.
    std::array<bool, 16> expected{};
    expected[mdi::Button::A] = expected[mdi::Button::Left] = true;
    EXPECT_EQ(mapped.buttons, expected);
}

struct TriggerCase {
    float axis;
    bool held;
};

class Triggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(Triggers, HoldAtHalfAndReportTheirValue) {
    mdi::GamepadState pad;
    pad.axes[4] = GetParam().axis;
    // The right trigger gets half the left one's value, at most 0.45 in these cases, so R2 stays
    // below the threshold while its value is still reported.
    pad.axes[5] = GetParam().axis / 2.0f;
    mdi::Mapped mapped = mdi::map_input(builtin(), {{}, {pad}});
    EXPECT_EQ(mapped.buttons[mdi::Button::L2], GetParam().held);
    EXPECT_FLOAT_EQ(mapped.triggers[0], GetParam().axis);
    EXPECT_FLOAT_EQ(mapped.triggers[1], GetParam().axis / 2.0f);
    EXPECT_FALSE(mapped.buttons[mdi::Button::R2]);
}

// 0.5 itself holds the button and 0.49 does not, so the threshold is inclusive.
INSTANTIATE_TEST_SUITE_P(Values, Triggers,
                         ::testing::Values(TriggerCase{0.5f, true}, TriggerCase{0.49f, false}, TriggerCase{0.9f, true},
                                           TriggerCase{0.0f, false}));

// A key has no travel, so it both holds the button and reports the trigger as fully pulled.
TEST(MapInput, KeyboardTriggerIsFullValue) {
    mdi::Mapped mapped = mdi::map_input(builtin(), with_keys({"KeyZ"}));
    EXPECT_TRUE(mapped.buttons[mdi::Button::L2]);
    EXPECT_FLOAT_EQ(mapped.triggers[0], 1.0f);
}

struct MergeCase {
    float first;
    float second;
    float merged;
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, LargestMagnitudeWinsEarliestOnTies) {
    mdi::Config config = builtin();
    config.deadzones = {0.0f, 0.0f};
    mdi::Mapped mapped = mdi::map_input(config, {{}, {stick(GetParam().first, 0), stick(GetParam().second, 0)}});
    EXPECT_FLOAT_EQ(mapped.raw_sticks[0].x, GetParam().merged);
}

// Adding 0.3 and -0.7 would give -0.4, so the first case rules out a sum. The two ties differ only
// in order, which shows that the earlier pad wins and not the positive sign.
INSTANTIATE_TEST_SUITE_P(Axes, Merge,
                         ::testing::Values(MergeCase{0.3f, -0.7f, -0.7f}, MergeCase{0.5f, -0.5f, 0.5f},
                                           MergeCase{-0.5f, 0.5f, -0.5f}, MergeCase{0.0f, 0.0f, 0.0f}));

struct DeadzoneCase {
    float x, y, deadzone;
    float expected_x, expected_y;
};

class RadialDeadzone : public ::testing::TestWithParam<DeadzoneCase> {};

// The deadzone works on the stick's length, not on each axis, and the raw stick must come through
// untouched.
TEST_P(RadialDeadzone, RescalesTheRing) {
    const DeadzoneCase& c = GetParam();
    mdi::Config config = builtin();
    config.deadzones[0] = c.deadzone;
    mdi::Mapped mapped = mdi::map_input(config, {{}, {stick(c.x, c.y)}});
    EXPECT_FLOAT_EQ(mapped.raw_sticks[0].x, c.x);
    EXPECT_NEAR(mapped.sticks[0].x, c.expected_x, 1e-6f);
    EXPECT_NEAR(mapped.sticks[0].y, c.expected_y, 1e-6f);
}

// (0.1, 0.1) has length 0.141, inside 0.2, and a length of exactly 0.2 is still zero. 0.6 becomes
// (0.6 - 0.2) / 0.8 = 0.5. (1, 1) is longer than 1, so it is cut to length 1 with its direction
// kept, 0.7071 on each axis. With a deadzone of 0 the value passes unchanged.
INSTANTIATE_TEST_SUITE_P(Sticks, RadialDeadzone,
                         ::testing::Values(DeadzoneCase{0.1f, 0.1f, 0.2f, 0.0f, 0.0f},
                                           DeadzoneCase{0.2f, 0.0f, 0.2f, 0.0f, 0.0f},
                                           DeadzoneCase{1.0f, 0.0f, 0.2f, 1.0f, 0.0f},
                                           DeadzoneCase{0.6f, 0.0f, 0.2f, 0.5f, 0.0f},
                                           DeadzoneCase{0.0f, -0.6f, 0.2f, 0.0f, -0.5f},
                                           DeadzoneCase{1.0f, 1.0f, 0.2f, 0.70710677f, 0.70710677f},
                                           DeadzoneCase{0.05f, 0.0f, 0.0f, 0.05f, 0.0f}));

TEST(MapInput, RightStickUsesItsOwnAxesAndDeadzone) {
    mdi::GamepadState pad;
    pad.axes[2] = 0.59f; // (0.59 - 0.18) / 0.82 = 0.5
    pad.axes[0] = 0.19f; // inside the left deadzone of 0.2
    mdi::Mapped mapped = mdi::map_input(builtin(), {{}, {pad}});
    // Swapped deadzones would fail both checks: 0.59 with 0.2 gives 0.4875, and 0.19 with 0.18
    // gives about 0.012 instead of zero.
    EXPECT_NEAR(mapped.sticks[1].x, 0.5f, 1e-6f);
    EXPECT_EQ(mapped.sticks[0].x, 0.0f);
}

TEST(MapInput, KeyboardStickOverridesTheGamepadUnscaled) {
    mdi::Config config = builtin();
    // Keyboard bindings go on past the 16 buttons with the stick directions, from index 16.
    config.keyboard[16] = {*mdi::key_index("KeyT")}; // left stick up
    config.keyboard[18] = {*mdi::key_index("KeyG")}; // left
    config.keyboard[19] = {*mdi::key_index("KeyH")}; // right
    struct Case {
        std::initializer_list<const char*> held;
        mdi::XY left;
        mdi::XY right;
    };
    // Keys override one stick at a time: R moves the right stick up and leaves the pad's 0.3 on
    // the left. T with H gives (1, -1), not shortened to length 1. Opposite keys cancel out, and
    // the stick then falls back to the pad.
    for (const Case& c : {Case{{"KeyR"}, {0.3f, 0.0f}, {0.0f, -1.0f}},
                          Case{{"KeyT", "KeyH"}, {1.0f, -1.0f}, {0.0f, 0.0f}},
                          Case{{"KeyG", "KeyH"}, {0.3f, 0.0f}, {0.0f, 0.0f}},
                          Case{{"KeyR", "KeyF"}, {0.3f, 0.0f}, {0.0f, 0.0f}}}) {
        mdi::RawInput raw = with_keys(c.held);
        raw.gamepads = {stick(0.3f, 0.0f)};
        // With the built-in deadzone of 0.2 the pad's 0.3 would come out as 0.125, so it is
        // switched off to compare plain values.
        config.deadzones = {0.0f, 0.0f};
        mdi::Mapped mapped = mdi::map_input(config, raw);
        EXPECT_FLOAT_EQ(mapped.raw_sticks[0].x, c.left.x);
        EXPECT_FLOAT_EQ(mapped.sticks[0].x, c.left.x);
        EXPECT_FLOAT_EQ(mapped.sticks[0].y, c.left.y);
        EXPECT_FLOAT_EQ(mapped.sticks[1].x, c.right.x);
        EXPECT_FLOAT_EQ(mapped.raw_sticks[1].y, c.right.y);
        EXPECT_FLOAT_EQ(mapped.sticks[1].y, c.right.y);
    }
}

} // namespace

namespace {

std::vector<std::string_view> labels(const mdi::Config& config, mdi::Button button) {
    return mdi::key_labels(config, button);
}

// The names a keyboard player reads on screen, as printed on the keycaps.
TEST(KeyLabels, EveryKeyHasAnUpperCaseAsciiKeycapName) {
    struct Case {
        const char* key;
        const char* label;
    };
    // Letters and digits lose their prefix, punctuation shows its character, and keys that exist
    // on both sides get L- or R-.
    for (const Case& c : {Case{"KeyA", "A"}, Case{"KeyZ", "Z"}, Case{"Digit0", "0"}, Case{"Digit9", "9"},
                          Case{"ArrowUp", "UP"}, Case{"ArrowRight", "RIGHT"}, Case{"Enter", "ENTER"},
                          Case{"Space", "SPACE"}, Case{"Escape", "ESC"}, Case{"Backspace", "BACKSPACE"},
                          Case{"Tab", "TAB"}, Case{"Minus", "-"}, Case{"Backslash", "\\"}, Case{"Quote", "'"},
                          Case{"Slash", "/"}, Case{"ShiftLeft", "L-SHIFT"}, Case{"MetaRight", "R-META"},
                          Case{"F1", "F1"}, Case{"F12", "F12"}})
        EXPECT_EQ(mdi::key_label(*mdi::key_index(c.key)), c.label) << c.key;
    // Covers the whole key table, so a key added without a usable label fails here, named in the
    // message.
    for (unsigned key = 0; key < mdi::KEY_COUNT; ++key) {
        std::string_view label = mdi::key_label(key);
        ASSERT_FALSE(label.empty()) << mdi::KEYS[key];
        for (char ch : label) {
            // Printable ASCII runs from 32 to 126; the next check rules out lower case within it.
            EXPECT_TRUE(ch >= 32 && ch <= 126) << mdi::KEYS[key];
            EXPECT_FALSE(ch >= 'a' && ch <= 'z') << mdi::KEYS[key];
        }
    }
}

TEST(KeyLabels, ButtonsNameTheirBoundKeysInBindingOrder) {
    mdi::Config builtin = mdi::default_config();
    EXPECT_EQ(labels(builtin, mdi::Button::A), (std::vector<std::string_view>{"SPACE", "ENTER", "K"}));
    EXPECT_EQ(labels(builtin, mdi::Button::B), (std::vector<std::string_view>{"BACKSPACE", "J"}));
    EXPECT_EQ(labels(builtin, mdi::Button::Select), (std::vector<std::string_view>{"O"}));
    // A button with no key gives an empty list, not a placeholder label.
    EXPECT_TRUE(labels(builtin, mdi::Button::L3).empty());

    // A list in the document replaces the button's built-in keys instead of adding to them, and an
    // empty list unbinds the button.
    mdi::Config remapped =
        mdi::config_from_document(R"({"version": 1, "keyboard": {"x": ["KeyL", "Digit4"], "r1": []}})");
    EXPECT_EQ(labels(remapped, mdi::Button::X), (std::vector<std::string_view>{"L", "4"}));
    EXPECT_TRUE(labels(remapped, mdi::Button::R1).empty());
}

} // namespace
