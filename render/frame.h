// The frame: four labelled rows of the sample object and two light markers.
#pragma once

#include "app/viewer_state.h"
#include "render/rows.h"

// GLUT display callback: first loads again the watched files that changed
// (reloadChangedFiles), takes a requested screenshot once the rows are
// drawn, draws the help overlay last, and asks for the next frame when it is
// done, at once or, where the frames are paced, once the display's refresh
// period is over.
void display();

// What display() draws of the scene: the labels, the light markers and the
// rows, each row shaded as its entry in rows says (ROWS, or another table
// with the same labels and offsets, as the frame benchmark draws).
void drawScene(const Row (&rows)[ROW_COUNT]);

// Draws one line of text in GLUT_STROKE_ROMAN from the current modelview
// origin, leaving the matrix advanced past it as each character does.
void drawString(const char *text);
