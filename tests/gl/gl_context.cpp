// The gl tests' shared window and context.
#include "tests/gl/gl_context.h"

#include "app/window.h"
#include "platform/gl.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// ctest counts a gl test that exits with this as skipped (SKIP_RETURN_CODE in
// tests/CMakeLists.txt, which must match), and ./scripts/test reports it as a
// fault of the test environment.
constexpr int NO_DISPLAY_EXIT_CODE = 77;

// freeglut would end the process with its own message, as if the test had
// failed: a display that cannot be opened is no fault of the viewer.
void requireDisplay() {
    Display *display = XOpenDisplay(nullptr);
    if (display != nullptr) {
        XCloseDisplay(display);
        return;
    }
    const char *name = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "TEST ENVIRONMENT PROBLEM, not a viewer fault: cannot open display \"%s\"\n",
                 name != nullptr ? name : "");
    std::exit(NO_DISPLAY_EXIT_CODE);
}

// The gl tests run side by side on one display (ctest -j), each in a window
// of the same size, and GLUT draws no frames in a window that another covers
// whole, as one opened at the same place would. Each process's window takes
// a place of its own from the process id, within the 1280 x 1024 screen that
// scripts/with-xvfb gives.
void placeThisProcessWindow() {
    constexpr int PLACES_ACROSS = 500; // at most 1280 - WINDOW_WIDTH
    constexpr int PLACES_DOWN = 400;   // at most 1024 - WINDOW_HEIGHT
    const int pid = static_cast<int>(getpid());
    glutInitWindowPosition(pid % PLACES_ACROSS, pid / PLACES_ACROSS % PLACES_DOWN);
}

} // namespace

void ensureGLWindow() {
    static int window = 0;
    if (window != 0) {
        glutSetWindow(window);
        return;
    }
    requireDisplay();
    int argc = 1;
    char name[] = "gl_tests";
    char *argv[] = {name, nullptr};
    glutInit(&argc, argv);
    placeThisProcessWindow();
    window = openWindow();
    // freeglut insists on a display callback before it processes events.
    glutDisplayFunc([] {});
    glutMainLoopEvent();
}
