// morvik-x-ping WINDOW [SECONDS]: waits until the program that owns an X window
// has taken its window events up to now. It sends the window the window
// manager's _NET_WM_PING and waits for the echo, which GLFW (and so raylib)
// sends back only while polling its events: once a frame, at the end of the
// frame. Keys typed before the ping have then reached the program's event
// queue, and a key typed after it cannot land in the same poll. The end-to-end
// tests call it between the keys they type. Exits 0 on the echo, 1 otherwise.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

// A window that is gone is a failed ping, not a crash of the pinger.
int report_x_error(Display*, XErrorEvent* error) {
    std::fprintf(stderr, "morvik-x-ping: X error %d (the window is gone?)\n", error->error_code);
    std::exit(1);
}

// The echo of our ping (the cookie rides in the timestamp slot), seen on the root window.
bool is_echo(const XEvent& event, Atom protocols, Atom ping, Window window, long cookie) {
    return event.type == ClientMessage && event.xclient.message_type == protocols &&
           static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == cookie &&
           static_cast<Window>(event.xclient.data.l[2]) == window;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: morvik-x-ping WINDOW [SECONDS]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "morvik-x-ping: no X display\n");
        return 1;
    }
    XSetErrorHandler(report_x_error);
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XSelectInput(display, root, SubstructureNotifyMask);

    const long cookie = static_cast<long>(Clock::now().time_since_epoch().count() & 0x7fffffff);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = protocols;
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(ping);
    message.xclient.data.l[1] = cookie;
    message.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);

    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (is_echo(event, protocols, ping, window, cookie)) {
                XCloseDisplay(display);
                return 0;
            }
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, 100);
    }
    std::fprintf(stderr, "morvik-x-ping: window 0x%lx gave no echo within %g s\n", window, seconds);
    XCloseDisplay(display);
    return 1;
}
