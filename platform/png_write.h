// Writing bitmaps as PNG files.
#pragma once

#include <string>

#include "platform/bitmap.h"

// Writes bitmap as an 8-bit or 16-bit PNG (by its bits per sample; grey,
// grey+alpha, RGB or RGBA by its samples per pixel); false when the file
// cannot be written. Used by the
// texture generator and by tests that save what they saw.
bool writePngFile(const std::string &path, const Bitmap &bitmap);
