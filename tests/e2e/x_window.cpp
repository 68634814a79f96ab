/*
 * Copies a window's pixels into RGBA bytes over an X connection opened and closed within the call.
 * Once the display is open, a failed read leaves the result empty and still reaches the one
 * XCloseDisplay. Each pixel is split by the image's own colour masks and scaled to 8 bits a
 * channel.
 */
#include "x_window.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window that is not viewable answers XGetImage with BadMatch; the default
// handler would end the test.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// One channel of a TrueColor pixel, by its mask.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    // Without a set bit the loop below would never find its end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    // For mask 0xf800, shift is 11 and top 31, so a field of 16 gives 16 * 255 / 31 = 131.
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
}

} // namespace

std::optional<WindowPixels> capture_window(const std::string& name, unsigned long window) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return std::nullopt;
    XSetErrorHandler(ignore_error);
    std::optional<WindowPixels> result;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
        XImage* shot = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        // Null when the window went away after the viewable check.
        if (shot != nullptr) {
            WindowPixels pixels{attributes.width, attributes.height, {}};
            pixels.rgba.reserve(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
            for (int y = 0; y < pixels.height; ++y) {
                for (int x = 0; x < pixels.width; ++x) {
                    const unsigned long p = XGetPixel(shot, x, y);
                    pixels.rgba.insert(pixels.rgba.end(), {channel(p, shot->red_mask), channel(p, shot->green_mask),
                                                           channel(p, shot->blue_mask), 255});
                }
            }
            XDestroyImage(shot);
            result = std::move(pixels);
        }
    }
    XCloseDisplay(display);
    return result;
}
