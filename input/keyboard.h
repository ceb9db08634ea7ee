// Keyboard commands: parallax bias, method, shadows and layers, detail, light
// animation, wireframe and texture set; quit, start view, help, screenshot,
// full screen and reload.
#pragma once

// GLUT keyboard callback; the pointer position is ignored.
void keyboard(unsigned char key, int x, int y);

// GLUT special-key callback (F1, F5, F11, Home); the pointer position is ignored.
void specialKey(int key, int x, int y);
