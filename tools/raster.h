// Float images the materials are painted into, and their conversion to 8-bit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A TILE_SIZE x TILE_SIZE image of `channels` float samples per pixel, top row
// first. Colour samples run 0..1; heights are in any unit until normalised.
struct Raster {
    int size = 0;
    int channels = 0;
    std::vector<float> values;

    Raster(int size, int channels)
        : size(size), channels(channels),
          values(static_cast<std::size_t>(size) * size * channels, 0.0f) {}
    float &at(int x, int y, int channel = 0) {
        return values[(static_cast<std::size_t>(y) * size + x) * channels + channel];
    }
    float at(int x, int y, int channel = 0) const {
        return values[(static_cast<std::size_t>(y) * size + x) * channels + channel];
    }
};

// The three images that make up one material.
struct MaterialImages {
    Raster colour;
    Raster detail;
    Raster height;
};

// Colour samples clamped to 0..1 and rounded to 0..255.
std::vector<unsigned char> quantiseColour(const Raster &raster);
// Lowest sample becomes 0 and highest 255, so heights use the full range.
std::vector<unsigned char> quantiseHeight(const Raster &raster);
// Samples are offsets around zero: they are shifted so their mean lands on
// 128 and rounded, so that "detail - 0.5" leaves brightness unchanged.
std::vector<unsigned char> quantiseDetail(const Raster &raster);
