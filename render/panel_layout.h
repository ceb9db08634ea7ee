// Where a text panel's lines go in a window, in window pixels from its
// top-left corner (no GL): one column at the bitmap font's own size, or
// several columns, scaled down until every line fits the window.
#pragma once

#include <string>
#include <vector>

// The layout at its own size; the e2e tests read the lines with it.
constexpr int HELP_MARGIN = 10;         // from the window's edges to the panel
constexpr int HELP_PADDING = 8;         // from the panel's edges to the text
constexpr int HELP_LINE_HEIGHT = 13;    // GLUT_BITMAP_8_BY_13's 11 rows of glyphs and a gap
constexpr int HELP_BASELINE = 10;       // from the top of a line to its baseline
constexpr int HELP_CHARACTER_WIDTH = 8; // every character of GLUT_BITMAP_8_BY_13
constexpr int HELP_COLUMN_GAP = 16;     // between the columns of one panel

// Lines firstLine to firstLine + lineCount - 1, one under the other, their
// text starting left (at the layout's scale) from the window's left edge.
struct PanelColumn {
    int firstLine;
    int lineCount;
    float left;
};

struct PanelLayout {
    // Of the character cells, lines, padding and gaps: 1 draws the bitmap
    // font at its own size, less draws a stroke font scaled to that share.
    float scale = 1.0f;
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f; // the panel
    std::vector<PanelColumn> columns;
};

// The lines in one column at their own size, the panel's top-left corner
// at (left, top).
PanelLayout oneColumnPanel(const std::vector<std::string> &lines, int left, int top);

// The lines HELP_MARGIN from the top-left corner of a window of this size,
// and inside it, HELP_MARGIN from its edges: at their own size in the fewest
// columns that fit; else, when nothing fits at that size, in the number of
// columns (up to four) that lets them be largest, scaled down to fit. A
// column never ends with a heading (a line that does not start with a
// blank). Nothing fits a window no larger than its margins: scale 0.
PanelLayout fittedPanel(const std::vector<std::string> &lines, int windowWidth, int windowHeight);

// Where line `line` of a layout is drawn: its text's left edge and its
// line's top, in window pixels from the window's top-left corner.
struct LinePlace {
    float left, top;
};
LinePlace linePlace(const PanelLayout &layout, int line);
