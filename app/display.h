// GLUT's display callback: the frame, and what goes with it.
#pragma once

#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "render/rows.h"

// GLUT display callback: first loads what has become ready or changed (the
// prepared images, the watched files that changed) and what the rows are
// about to draw with for the first time (loadRowPrograms), then draws the scene,
// takes a requested screenshot once the rows are drawn (and logs the command
// line that shows the same, shownCommandLine), draws the loading
// line and the help overlay last, and asks for the next frame when it is
// done, at once or, where the frames are paced, once the display's refresh
// period is over.
void display();

// Loads the fragment program pairs that rows draw with under the settings,
// each the first time a row draws with it.
void loadRowPrograms(const RowLayout &rows);

// The help overlay's lines for the state (helpOverlayLines of its parts).
std::vector<std::string> helpOverlayLines(const ViewerState &state);
