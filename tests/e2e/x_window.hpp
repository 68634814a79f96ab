#pragma once
// Reads another process's window from the X server, for checking what the
// game itself put on screen (Xvfb keeps every mapped window's pixels). Kept
// apart from raylib, whose names clash with Xlib's.

#include <optional>
#include <vector>

struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows from the top, 4 bytes a pixel, opaque
};

// Nothing while the window cannot be read (not mapped yet, or gone).
std::optional<WindowPixels> capture_window(unsigned long window);
