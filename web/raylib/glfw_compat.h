/* Forced into every file of raylib's web build by scripts/bootstrap.
   raylib's web platform calls two GLFW 3.3 functions that emscripten 3.1.6's
   GLFW 3.2 lacks; neither means anything for a canvas (window attributes,
   content-scale changes), so both are no-ops here. */
#ifndef KELVARO_GLFW_COMPAT_H
#define KELVARO_GLFW_COMPAT_H

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#if GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR < 3
typedef void (*GLFWwindowcontentscalefun)(GLFWwindow *window, float xscale, float yscale);

static inline void glfwSetWindowAttrib(GLFWwindow *window, int attrib, int value)
{
    (void)window; (void)attrib; (void)value;
}

static inline GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow *window,
                                                                        GLFWwindowcontentscalefun callback)
{
    (void)window; (void)callback;
    return NULL;
}
#endif

#endif
