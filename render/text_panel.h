// Lines of text on a dark translucent panel over the frame, in window pixels.
#pragma once

#include <string>
#include <vector>

// Its layout in window pixels; the e2e tests read its lines with it.
constexpr int HELP_MARGIN = 10;         // from the window's edges to the panel
constexpr int HELP_PADDING = 8;         // from the panel's edges to the text
constexpr int HELP_LINE_HEIGHT = 15;    // GLUT_BITMAP_8_BY_13's 14-pixel glyphs and a gap
constexpr int HELP_BASELINE = 11;       // from the top of a line to its baseline
constexpr int HELP_CHARACTER_WIDTH = 8; // every character of GLUT_BITMAP_8_BY_13

struct PanelSize {
    int width, height;
};

// The panel around these lines: the padding, the widest line, every line.
PanelSize textPanelSize(const std::vector<std::string> &lines);

// Draws the panel of these lines with its top-left corner left and top
// pixels from the window's top-left corner. Leaves the GL state as it found
// it: attributes, matrices, the opaque white current colour the labels and
// light markers are drawn in.
void drawTextPanel(const std::vector<std::string> &lines, int left, int top);
