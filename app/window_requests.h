// Carrying out what the keys asked of the window: quitting, full screen and
// loading the start view's camera, at once after each key, whether or not
// the window draws frames; and following whether it does.
#pragma once

// Carries out the requests in the state record; the window's context must be
// current (as it is in GLUT's callbacks).
void actOnRequests();

// GLUT keyboard and special-key callbacks of the window: the key's command
// (keyboard, specialKey), then at once what it asks of the window. A
// screenshot asked for while the window is hidden is logged as pending: it
// is taken on the next frame, once the window shows.
void windowKeyboard(unsigned char key, int x, int y);
void windowSpecialKey(int key, int x, int y);

// GLUT window-status callback: notes whether GLUT draws the window's frames.
void windowStatus(int state);
