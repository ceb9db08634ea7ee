// The help overlay: the controls and the live state over the frame's top-left
// corner, in window pixels.
#pragma once

#include "render/text_panel.h"

// Draws the panel of the help's lines (helpOverlayLines), last in the frame,
// HELP_MARGIN from the window's top-left corner and fitted into the window
// (fittedPanel).
void drawHelpOverlay(const std::vector<std::string> &lines);
