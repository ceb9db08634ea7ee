// The gl tests' shared window and context.
#include "tests/gl/gl_context.h"

#include "app/window.h"
#include "platform/gl.h"

void ensureGLWindow() {
    static int window = 0;
    if (window != 0) {
        glutSetWindow(window);
        return;
    }
    int argc = 1;
    char name[] = "gl_tests";
    char *argv[] = {name, nullptr};
    glutInit(&argc, argv);
    window = openWindow();
    // freeglut insists on a display callback before it processes events.
    glutDisplayFunc([] {});
    glutMainLoopEvent();
}
