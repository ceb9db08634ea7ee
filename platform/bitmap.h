// Decoded images: 8-bit (or, where asked for, 16-bit) samples in memory.
#pragma once

#include <vector>

// Samples interleaved, top row first, rows packed without padding: pixel
// (row, column) starts at (row * width + column) * samplesPerPixel samples.
struct Bitmap {
    int width = 0;
    int height = 0;
    int samplesPerPixel = 0; // 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    std::vector<unsigned char> pixels;
    // 8, or 16 where a decoder was asked to keep 16-bit samples: each sample
    // is then two bytes in the machine's own byte order.
    int bitsPerSample = 8;
};
