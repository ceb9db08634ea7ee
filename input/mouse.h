// Mouse navigation: left drag turns the view about the eye, middle drag pans,
// right drag dollies.
#pragma once

// GLUT mouse callback: button 0 left, 1 middle, 2 right; state 0 down, 1 up.
void mouse(int button, int state, int x, int y);

// GLUT motion callback; also loads the initial camera at start-up.
void motion(int x, int y);
