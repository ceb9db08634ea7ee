// The frame: four labelled rows of the sample object and two light markers.
#pragma once

// GLUT display callback: first carries out what the keys asked of the window,
// takes a requested screenshot once the rows are drawn, draws the help
// overlay last, and asks for the next frame when it is done.
void display();

// Draws one line of text in GLUT_STROKE_ROMAN from the current modelview
// origin, leaving the matrix advanced past it as each character does.
void drawString(const char *text);
