// The gl tests' shared window and context.
#include "tests/gl/gl_context.h"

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
    glutInitWindowSize(700, 600);
    glutInitDisplayString("double rgb depth=16 samples=4");
    window = glutCreateWindow("gl_tests");
    glutSetWindow(window);
    // freeglut insists on a display callback before it processes events.
    glutDisplayFunc([] {});
    glutMainLoopEvent();
}
