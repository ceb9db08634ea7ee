// The frame: four labelled rows of the sample object and two light markers.
#pragma once

// GLUT display callback; asks for the next frame when it is done.
void display();

// Draws text in GLUT_STROKE_ROMAN from the current modelview origin.
void drawString(const char *text);
