// Height images as one height per pixel, 0 to 65535, whatever their samples.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bitmap.h"

// Heights row by row in the image's row order; an 8-bit level v is v x 257,
// so that 255 is 65535 at either depth.
struct HeightField {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> heights;
};

// A height as the 8-bit level nearest to it, as textures hold heights.
constexpr unsigned char heightLevel(std::uint16_t height) {
    return static_cast<unsigned char>((height * 255u + 32767u) / 65535u);
}

// Which of a pixel's samples give its height.
enum class HeightFrom {
    FirstSample, // grey, or the red of a colour image
    Luminance,   // 0.299 red + 0.587 green + 0.114 blue (grey as it is)
};

// The heights of an 8-bit or 16-bit image; nothing when they cannot be
// allocated.
std::optional<HeightField> heightFieldOf(const Bitmap &image, HeightFrom from);

// White becomes black and black white: a depth map, white being deep, as heights.
void invertHeights(HeightField &field);

// The heights of a height image, taken as from says and, for a depth map
// (white being deep), inverted; nothing when they cannot be allocated. The
// image is released as soon as its heights are read.
std::optional<HeightField> heightsOfImage(Bitmap image, HeightFrom from, bool depth);
