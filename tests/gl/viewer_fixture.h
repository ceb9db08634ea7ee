// A started viewer for the gl tests: window, GL start-up and frame capture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "render/rows.h"

// Opens the test window, sets the projection for the window's size and runs
// initGL with the built resources, once per process.
void ensureViewerStarted();

// Puts every input-driven field of the state back to its default, keeping
// the GL names (row timer queries included), the compiled geometry and
// labels and the frame pacing, and reloads the start-up camera.
void resetViewerInputs();

// Stops the light animation and holds both lights at the given angles.
void holdLights(float angle0, float angle1);

// Draws one frame with display() and reads it back: RGB, top row first.
Bitmap drawFrame();

// Reads the frame just drawn back, as drawFrame does.
Bitmap readFrame();

// --- Reading frames. Pixel (column, row) counts rows from the top, as
// drawFrame() returns them; its centre is at (column + 0.5, row + 0.5).

struct ScreenPoint {
    double column, row;
};

// Where the current projection and modelview put a scene point; with
// identityModelview, where the projection puts an eye-space point.
ScreenPoint project(const std::array<double, 3> &point, bool identityModelview = false);

// The red, green and blue of a pixel.
const unsigned char *pixel(const Bitmap &frame, int column, int row);

// Inclusive pixel bounds of a frame.
struct Area {
    int left, top, right, bottom;
};

// From the window's left edge to the ring's left side (x = 1, or its place
// in rows placed at scale), between two heights of the scene at z = 0 (the
// current matrices'): where a row's panel or label lies.
Area leftOfRing(double low, double high, float scale = 1.0f);

// The gap below a row, where its label stands: from the row's lower edge to
// the next row's upper one, less a margin; and the inside of the row's
// panel, and left of it. Rows placed at scale, as a layout's are.
Area labelArea(const Row &row, float scale = 1.0f);
Area panelArea(const Row &row, float scale = 1.0f);

// Thresholds on a pixel's brightest channel: the labels' white strokes, and
// anything lit at all.
constexpr int BRIGHT = 128;
constexpr int LIT = 8;

// The pixels of an area above a threshold: their first and last columns and
// how many.
struct Ink {
    int first = -1, last = -1, count = 0;
};
Ink ink(const Bitmap &frame, const Area &area, int threshold = BRIGHT);

// How many pixels of each column of an area are above BRIGHT, indexed by
// column; 0 outside the area.
std::vector<int> inkPerColumn(const Bitmap &frame, const Area &area);

bool sameArea(const Bitmap &a, const Bitmap &b, const Area &area);

// Writes an image a test saw to the working directory and returns its path,
// for the failure message.
std::string saveForInspection(const Bitmap &image, const std::string &name);
