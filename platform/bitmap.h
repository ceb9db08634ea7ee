// Decoded images: 8-bit samples in memory.
#pragma once

#include <vector>

// 8-bit samples, interleaved, top row first, rows packed without padding:
// pixel (row, column) starts at (row * width + column) * samplesPerPixel.
struct Bitmap {
    int width = 0;
    int height = 0;
    int samplesPerPixel = 0; // 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    std::vector<unsigned char> pixels;
};
