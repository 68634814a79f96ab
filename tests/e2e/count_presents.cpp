// Preloaded into the game by the frame-budget test (LD_PRELOAD): counts the
// frames the game puts on its window. Under Xvfb, Mesa's software OpenGL
// presents each frame with one XShmPutImage, or XPutImage where the server
// lacks shared memory; both are wrapped here. After each the count so far is
// written to the file named by PRESENT_COUNT_FILE, so the file holds the total
// however the process ends, and a process that presents nothing writes none.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

unsigned long presented = 0;

void count_one() {
    ++presented;
    const char* path = std::getenv("PRESENT_COUNT_FILE");
    if (path == nullptr) return;
    const std::string text = std::to_string(presented);
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int XPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y, int dest_x,
                         int dest_y, unsigned width, unsigned height) {
    static const auto real = next<decltype(&XPutImage)>("XPutImage");
    count_one();
    return real(display, drawable, gc, image, src_x, src_y, dest_x, dest_y, width, height);
}

extern "C" Bool XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y,
                             int dest_x, int dest_y, unsigned width, unsigned height, Bool send_event) {
    static const auto real = next<decltype(&XShmPutImage)>("XShmPutImage");
    count_one();
    return real(display, drawable, gc, image, src_x, src_y, dest_x, dest_y, width, height, send_event);
}
