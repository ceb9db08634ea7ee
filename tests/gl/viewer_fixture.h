// A started viewer for the gl tests: window, GL start-up and frame capture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/bitmap.h"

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

// Writes an image a test saw to the working directory and returns its path,
// for the failure message.
std::string saveForInspection(const Bitmap &image, const std::string &name);
