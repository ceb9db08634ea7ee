// The window's projection.
#pragma once

// GLUT reshape callback: viewport and a 45-degree perspective projection.
void reshape(int width, int height);
