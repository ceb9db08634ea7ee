// A started viewer for the gl tests: window, GL start-up and frame capture.
#pragma once

#include <string>
#include <vector>

#include "platform/image.h"

// Opens the test window, sets the projection for the window's size and runs
// initGL with the built resources, once per process.
void ensureViewerStarted();

// Puts every input-driven field of the state back to its default, keeping
// the GL names and the compiled geometry, and reloads the start-up camera.
void resetViewerInputs();

// Draws one frame with display() and reads it back: RGB, top row first.
Bitmap drawFrame();

// Writes an image a test saw to the working directory and returns its path,
// for the failure message.
std::string saveForInspection(const Bitmap &image, const std::string &name);
