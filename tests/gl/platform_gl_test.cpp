// Tests for the platform functions that need a real GLX context.
#include "platform/display_refresh.h"
#include "platform/gl.h"
#include "platform/swap_interval.h"
#include "tests/gl/gl_context.h"

#include <gtest/gtest.h>

#include <cstring>

// After gtest: Xlib defines None and Bool, names gtest uses.
#include <epoxy/glx.h>

namespace {

// Xvfb offers no swap-control extension although the entry points resolve;
// calling one there would end the process with an X error. Setting the
// interval there reports that it was not set.
TEST(SwapInterval, LeavesTheProcessAndContextWorking) {
    ensureGLWindow();
    const char *glxExtensions =
        glXQueryExtensionsString(glXGetCurrentDisplay(), DefaultScreen(glXGetCurrentDisplay()));
    const bool swapControl = std::strstr(glxExtensions, "swap_control") != nullptr;
    for (int interval : {1, 0, -1}) {
        const bool set = setSwapInterval(interval);
        if (!swapControl) {
            EXPECT_FALSE(set) << interval;
        }
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Xvfb has no video modes to ask (no XF86VidMode): asking must not end the
// process with an X error, and gives 0 there, for which the viewer assumes
// 60 Hz. A display with video modes gives a refresh rate.
TEST(DisplayRefresh, UnknownOrADisplaysRate) {
    ensureGLWindow();
    const double rate = displayRefreshRate();
    EXPECT_TRUE(rate == 0.0 || (rate >= 20.0 && rate <= 500.0)) << rate;
}

} // namespace
