// Program entry: the window, its callbacks, GL start-up and the event loop.
#include "app/init_gl.h"
#include "app/window.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/gl.h"
#include "render/frame.h"

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    // Closing the window ends the main loop instead of the process mid-frame.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    openWindow();

    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutKeyboardFunc(keyboard);
    glutDisplayFunc(display);

    initGL();
    glutMainLoop();
    return 0;
}
