// Lines of text on a dark translucent panel over the frame, in window pixels.
#pragma once

#include <string>
#include <vector>

#include "render/panel_layout.h"

struct PanelSize {
    int width, height;
};

// The panel around these lines in one column at their own size: the
// padding, the widest line, every line.
PanelSize textPanelSize(const std::vector<std::string> &lines);

// Draws the panel of these lines as the layout places them (fittedPanel,
// oneColumnPanel): GLUT_BITMAP_8_BY_13 at scale 1, GLUT_STROKE_MONO_ROMAN
// scaled to the same cells below it. Leaves the GL state as it found it:
// attributes, matrices, the opaque white current colour the labels and
// light markers are drawn in.
void drawTextPanel(const std::vector<std::string> &lines, const PanelLayout &layout);

// Draws the panel of these lines in one column at their own size, with its
// top-left corner left and top pixels from the window's top-left corner.
void drawTextPanel(const std::vector<std::string> &lines, int left, int top);
