// The face-button swap applied at start-up to the built-in mapping.
#include "app/app.hpp"

#include <gtest/gtest.h>

namespace input = morvik_device_input;

namespace {

const unsigned SOUTH = *input::control_index("south");
const unsigned EAST = *input::control_index("east");

const std::vector<unsigned>& pad_bindings(const input::Config& config, input::Button button) {
    return config.gamepad[static_cast<unsigned>(button)];
}

}  // namespace

TEST(FaceButtonSwap, BuiltInMappingMakesSouthConfirm) {
    input::Config config = input::default_config();
    ASSERT_EQ(pad_bindings(config, input::Button::A), std::vector<unsigned>{EAST});
    ASSERT_EQ(pad_bindings(config, input::Button::B), std::vector<unsigned>{SOUTH});
    const input::Config before = config;

    EXPECT_TRUE(swap_face_buttons(config));
    EXPECT_EQ(pad_bindings(config, input::Button::A), std::vector<unsigned>{SOUTH});
    EXPECT_EQ(pad_bindings(config, input::Button::B), std::vector<unsigned>{EAST});
    for (input::Button button : input::Button::ALL) {
        if (button == input::Button::A || button == input::Button::B) continue;
        EXPECT_EQ(pad_bindings(config, button), pad_bindings(before, button));
    }
    EXPECT_EQ(config.keyboard, before.keyboard);
}

TEST(FaceButtonSwap, CustomMappingIsLeftAlone) {
    input::Config config = input::config_from_document(
        R"({"version": 1, "keyboard": {}, "gamepad": {"a": ["south", "east"], "b": ["east"]}})");
    ASSERT_TRUE(config.custom);
    const input::Config before = config;
    EXPECT_FALSE(swap_face_buttons(config));
    EXPECT_EQ(config.gamepad, before.gamepad);
}
