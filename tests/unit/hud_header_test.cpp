// Including the Hud's public header, as the App does, must leave raylib's own
// colour macros in place: only the HUD's sources trade them for its palette.

#include <gtest/gtest.h>

#include "ui/hud.hpp"

namespace {

TEST(HudHeader, KeepsRaylibsColourMacros) {
    const Color raylib_colours[] = {WHITE, BLUE, YELLOW};
    const Color expected[] = {{255, 255, 255, 255}, {0, 121, 241, 255}, {253, 249, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(raylib_colours[i].r, expected[i].r) << i;
        EXPECT_EQ(raylib_colours[i].g, expected[i].g) << i;
        EXPECT_EQ(raylib_colours[i].b, expected[i].b) << i;
    }
}

} // namespace
