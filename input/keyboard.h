// Keyboard commands: parallax bias, detail, light animation, wireframe and
// texture set.
#pragma once

// GLUT keyboard callback; the pointer position is ignored.
void keyboard(unsigned char key, int x, int y);
