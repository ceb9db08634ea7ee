// GLUT's mouse and keyboard callbacks: each hands the parts of the state
// record it changes to the mouse navigation or the keyboard commands, and a
// key's requests of the window are carried out at once.
#pragma once

// GLUT mouse callback: button 0 left, 1 middle, 2 right; state 0 down, 1 up.
// A left press with Shift held starts a drag that orbits the scene's centre.
void mouse(int button, int state, int x, int y);

// GLUT motion callback; also loads the initial camera at start-up.
void motion(int x, int y);

// GLUT (freeglut) mouse-wheel callback; the pointer position is ignored and
// not recorded.
void mouseWheel(int wheel, int direction, int x, int y);

// GLUT keyboard and special-key callbacks (F1, F5, F11, Home): the key's
// command, then at once what it asks of the window (actOnRequests). A
// screenshot asked for while the window is hidden is logged as pending: it
// is taken on the next frame, once the window shows. The pointer position is
// ignored.
void keyboard(unsigned char key, int x, int y);
void specialKey(int key, int x, int y);
