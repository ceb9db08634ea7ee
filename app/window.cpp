// Opening the window, and the reshape callback that keeps its projection in step with its size.
#include "app/window.h"

#include "platform/gl.h"
#include "platform/window_manager.h"

int openWindow(int width, int height) {
    glutInitWindowSize(width, height);
    glutInitDisplayString(WINDOW_DISPLAY_STRING);
    const int window = glutCreateWindow(WINDOW_TITLE);
    glutSetWindow(window);
    setWindowClass(PROGRAM_NAME);
    return window;
}

void reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A window of height 0 (minimised to a title bar) keeps a finite aspect.
    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    gluPerspective(45.0, aspect, 0.01f, 1000.0);
    // The display and motion callbacks select the modelview matrix themselves.
}
