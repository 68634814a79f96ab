// The face-button swap applied at start-up to the built-in mapping, the
// full-screen keys, and where raylib's own lines go.
#include "app/app.hpp"
#include "app/window.hpp"

#include <gtest/gtest.h>
#include <raylib.h>

namespace input = morvik_device_input;

namespace {

const unsigned SOUTH = *input::control_index("south");
const unsigned EAST = *input::control_index("east");

const std::vector<unsigned>& pad_bindings(const input::Config& config, input::Button button) {
    return config.gamepad[static_cast<unsigned>(button)];
}

} // namespace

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

TEST(FullScreenKeys, F11OrAltWithEnter) {
    struct Case {
        ScreenKeys keys;
        bool toggles;
    };
    const Case cases[] = {
        {{true, false, false}, true},  {{false, true, true}, true},   {{true, true, true}, true},
        {{false, true, false}, false}, {{false, false, true}, false}, {{false, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggles_full_screen(c.keys), c.toggles)
            << c.keys.f11_pressed << c.keys.enter_pressed << c.keys.alt_down;
}

// Alt+Enter must not also confirm whatever menu row is highlighted: the A that
// Enter pressed stays away from the game until Enter is let go.
TEST(FullScreenKeys, ButtonsPressedWithTheToggleWaitToBeLetGo) {
    const std::uint32_t a = bit(Button::A);
    const std::uint32_t down = bit(Button::Down);
    std::uint32_t swallowed = 0;
    Pad last;
    auto frame = [&](std::uint32_t held, bool toggle) {
        Pad pad{held, held & ~last.held, {}};
        if (toggle) swallowed |= pad.fresh;
        last = without_swallowed(pad, swallowed);
        return last;
    };
    Pad toggled = frame(a, true);
    EXPECT_EQ(toggled.held, 0u);
    EXPECT_EQ(toggled.fresh, 0u);
    Pad still = frame(a | down, false);  // Enter still down, a new press beside it
    EXPECT_EQ(still.held, down);
    EXPECT_EQ(still.fresh, down);
    EXPECT_EQ(frame(0, false).held, 0u);  // let go
    Pad again = frame(a, false);          // the next press of A is the game's
    EXPECT_EQ(again.held, a);
    EXPECT_EQ(again.fresh, a);
}

// Standard output is the preview's: raylib's lines go to standard error.
TEST(RaylibLog, WarningsGoToStandardErrorAsOneLineEach) {
    route_raylib_log();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    TraceLog(LOG_WARNING, "FONT: probe %d\nsecond line", 7);
    TraceLog(LOG_INFO, "not shown");
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "WARNING: FONT: probe 7 second line\n");
}
