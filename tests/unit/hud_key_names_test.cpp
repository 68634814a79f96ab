// The names a keyboard player reads in the HUD's prompts, taken from the
// active mapping, and how a player's Prompts choose between them and the
// pad's printed names.

#include <gtest/gtest.h>

#include "ui/key_names.hpp"
#include "ui/prompts.hpp"

namespace {

namespace input = morvik_device_input;

TEST(HudKeyNames, TheBuiltInMappingsFirstKeys) {
    const KeyNames keys = key_names(input::default_config());
    const std::pair<Button, const char*> cases[] = {
        {Button::A, "SPACE"}, {Button::B, "BACKSPACE"}, {Button::X, "I"},      {Button::R1, "E"},
        {Button::Start, "P"}, {Button::Select, "O"},    {Button::Up, "UP"},    {Button::L3, "-"},
    };
    for (auto [button, name] : cases) EXPECT_EQ(key_name(keys, button), name) << int(button);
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
        EXPECT_EQ(key_name(keys, Button::A), c.a);
        EXPECT_EQ(key_name(keys, Button::X), c.x);
        EXPECT_EQ(keys.moves, c.moves);
    }
}

// What each kind of player reads for the buttons the prompts mention.
TEST(HudPrompts, PadsPrintTheirNamesSwappedOrNotAndKeyboardsNameTheirKeys) {
    const KeyNames wasd = key_names(input::config_from_document(
        R"({"version": 1, "keyboard": {"up": ["KeyW"], "left": ["KeyA"], "down": ["KeyS"], "right": ["KeyD"]}})"));
    const Prompts pad{};
    const Prompts swapped{.swap = true};
    const Prompts keyboard{.device = PromptDevice::Keyboard, .keys = key_names(input::default_config())};
    const Prompts keyboard_wasd{.device = PromptDevice::Keyboard, .swap = true, .keys = wasd};
    struct Row {
        Button button;
        const char *pad, *swapped, *keyboard;
    };
    const Row rows[] = {
        {Button::A, "A", "B", "SPACE"},   {Button::B, "B", "A", "BACKSPACE"},   {Button::X, "X", "X", "I"},
        {Button::R1, "R", "R", "E"},      {Button::Start, "START", "START", "P"},
        {Button::Select, "SELECT", "SELECT", "O"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pad);
        EXPECT_EQ(pad.button(row.button), row.pad);
        EXPECT_EQ(swapped.button(row.button), row.swapped);
        EXPECT_EQ(keyboard.button(row.button), row.keyboard);
    }
    // A pad's swap does not reach the keyboard's keys.
    EXPECT_EQ(keyboard_wasd.button(Button::A), "SPACE");

    EXPECT_EQ(pad.moves("ARROWS"), "+");
    EXPECT_EQ(swapped.moves("方向键"), "+");
    EXPECT_EQ(keyboard.moves("方向键"), "方向键");
    EXPECT_EQ(keyboard_wasd.moves("ARROWS"), "WASD");
}

} // namespace
