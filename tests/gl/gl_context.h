// A real GL context for the gl tests: one freeglut window per test process.
#pragma once

// Opens the viewer's 700x600 window ("double rgb depth=16 samples=4") on
// $DISPLAY the first time it is called and keeps its context current.
void ensureGLWindow();
