// A real GL context for the gl tests: one freeglut window per test process.
#pragma once

// Opens the viewer's window (openWindow) on $DISPLAY the first time it is
// called and keeps its context current.
void ensureGLWindow();
