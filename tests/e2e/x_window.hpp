#pragma once
// Reads another process's window from the X server, for checking what the
// game itself put on screen (Xvfb keeps every mapped window's pixels). Kept
// apart from raylib, whose names clash with Xlib's.

#include <optional>
#include <string>
#include <vector>

struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows from the top, 4 bytes a pixel, opaque
};

// The window's pixels on the X display named `display`; nothing while the
// window cannot be read (not mapped yet, or gone).
std::optional<WindowPixels> capture_window(const std::string& display, unsigned long window);
