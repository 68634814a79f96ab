// The game's own window under Xvfb: resizable with the vsync hint at the
// display's size, and full screen toggled on and off for real. Its own binary,
// since it opens the game's window rather than the GL tests' hidden one.

#include <gtest/gtest.h>
#include <raylib.h>

#include "app/app.hpp"
#include "app/window.hpp"

namespace {

TEST(GameWindow, OpensResizableAtTheDisplaysSizeAndTogglesFullScreen) {
    ASSERT_TRUE(open_window(false)) << "no display: run under xvfb-run";
    EXPECT_TRUE(IsWindowState(FLAG_WINDOW_RESIZABLE));
    EXPECT_TRUE(IsWindowState(FLAG_VSYNC_HINT));
    EXPECT_EQ(GetScreenWidth(), GetMonitorWidth(GetCurrentMonitor()));
    EXPECT_EQ(GetScreenHeight(), GetMonitorHeight(GetCurrentMonitor()));

    toggle_full_screen();
    EXPECT_TRUE(IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE));
    EXPECT_EQ(GetScreenWidth(), GetMonitorWidth(GetCurrentMonitor()));
    toggle_full_screen();
    EXPECT_FALSE(IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE));
    EXPECT_TRUE(IsWindowState(FLAG_WINDOW_RESIZABLE));

    // A window manager's resize reaches the size the game draws at.
    SetWindowSize(800, 600);
    for (int frame = 0; frame < 3; ++frame) {
        BeginDrawing();
        EndDrawing();
    }
    EXPECT_EQ(GetScreenWidth(), 800);
    EXPECT_EQ(GetScreenHeight(), 600);
    CloseWindow();
}

} // namespace
