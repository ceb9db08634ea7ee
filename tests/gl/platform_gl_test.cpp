// Tests for the platform functions that need a real GLX context.
#include "platform/gl.h"
#include "platform/swap_interval.h"
#include "tests/gl/gl_context.h"

#include <gtest/gtest.h>

namespace {

// Xvfb offers no swap-control extension although the entry points resolve;
// calling one there would end the process with an X error.
TEST(SwapInterval, LeavesTheProcessAndContextWorking) {
    ensureGLWindow();
    for (int interval : {1, 0, -1})
        setSwapInterval(interval);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
