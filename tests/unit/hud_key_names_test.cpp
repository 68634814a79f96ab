// The names a keyboard player reads in the HUD's prompts, taken from the
// active mapping, and when the HUD uses them instead of the pad's names.

#include <gtest/gtest.h>

#include "ui/key_names.hpp"

namespace {

namespace input = morvik_device_input;

TEST(HudKeyNames, TheBuiltInMappingsFirstKeys) {
    const KeyNames keys = key_names(input::default_config());
    EXPECT_EQ(keys.a, "SPACE");
    EXPECT_EQ(keys.b, "BACKSPACE");
    EXPECT_EQ(keys.x, "I");
    EXPECT_EQ(keys.r, "E");
    EXPECT_EQ(keys.start, "P");
    EXPECT_EQ(keys.select, "O");
    EXPECT_EQ(keys.moves, "");  // the arrow keys, named by the HUD's own label
}

TEST(HudKeyNames, ARemappedKeyShowsItsOwnName) {
    struct Case {
        const char* keyboard;  // the document's "keyboard" object
        const char* a;
        const char* x;
        const char* moves;
    };
    const Case cases[] = {
        {R"({"a": ["KeyL", "Space"], "x": ["Digit4"]})", "L", "4", ""},
        {R"({"x": []})", "SPACE", "-", ""},
        {R"({"up": ["KeyW"], "left": ["KeyA"], "down": ["KeyS"], "right": ["KeyD"]})", "SPACE", "I", "WASD"},
        {R"({"up": ["KeyW"], "left": ["ArrowLeft"], "down": ["KeyS"], "right": ["KeyD"]})", "SPACE", "I",
         "W/LEFT/S/D"},
        {R"({"up": [], "left": ["KeyA"], "down": ["KeyS"], "right": ["KeyD"]})", "SPACE", "I", "-ASD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboard);
        const KeyNames keys =
            key_names(input::config_from_document(std::string(R"({"version": 1, "keyboard": )") + c.keyboard + "}"));
        EXPECT_EQ(keys.a, c.a);
        EXPECT_EQ(keys.x, c.x);
        EXPECT_EQ(keys.moves, c.moves);
    }
}

TEST(HudKeyNames, PadNamesLookUpTheirKeys) {
    const KeyNames keys{"SPACE", "BACKSPACE", "I", "E", "P", "O", ""};
    for (auto [pad, key] : {std::pair{"A", "SPACE"}, {"B", "BACKSPACE"}, {"X", "I"}, {"R", "E"}, {"START", "P"},
                            {"SELECT", "O"}, {"+", "+"}, {"Y", "Y"}})
        EXPECT_EQ(key_name(keys, pad), key) << pad;
}

TEST(HudKeyNames, KeyboardNamesWithoutAGamepadOrWhenTheKeyboardSpokeLast) {
    struct Case {
        bool keyboard_active;
        input::DeviceKind last;
        bool keys;
    };
    for (const Case& c : {Case{true, input::DeviceKind::None, true}, Case{true, input::DeviceKind::Gamepad, true},
                          Case{false, input::DeviceKind::Keyboard, true},
                          Case{false, input::DeviceKind::Gamepad, false}, Case{false, input::DeviceKind::None, false}}) {
        input::Frame frame;
        frame.keyboard_active = c.keyboard_active;
        frame.last_device = c.last;
        EXPECT_EQ(keyboard_prompts(frame), c.keys) << c.keyboard_active << " " << int(c.last);
    }
}

} // namespace
