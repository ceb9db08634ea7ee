// The critical alert: a message the user must acknowledge before the viewer ends.
#pragma once

// Prints title and message to standard error, shows them as text in the
// current GLUT window and waits for one key press, mouse click or the window's
// closing, then returns. The caller ends the process afterwards.
void showCriticalAlert(const char *title, const char *message);
