// The least a freeglut program does to show the viewer's window: the same
// size, display mode and title, and a cleared first frame. bench_startup
// times the viewer's start against it.
#include <GL/freeglut.h>

#include "app/window.h"

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutInitDisplayString(WINDOW_DISPLAY_STRING);
    glutCreateWindow(WINDOW_TITLE);
    glutDisplayFunc([] {
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
    });
    glutMainLoop();
    return 0;
}
