// The screenshot: the frame as shown, anti-aliasing resolved, saved as a PNG
// in the working directory.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/bitmap.h"

// Called after the rows and before the help overlay: saves the frame as
// parallax-viewer-YYYYMMDD-HHMMSS.png (-2, -3 ... when taken) and logs one
// line with its path, or one line saying why it failed. Whether it saved it.
bool takeScreenshot();

// The back buffer's pixels, resolved into a single-sample framebuffer: RGB,
// top row first, the viewport's size. Nothing on a GL without framebuffer
// objects or when the GL refuses.
std::optional<Bitmap> readResolvedFrame();

// "PROGRAM-YYYYMMDD-HHMMSS" for the given local time.
std::string screenshotStem(const std::tm &localTime);
