// Turning height images into normal-map textures.
#pragma once

#include <optional>
#include <vector>

#include "platform/bitmap.h"

// The normal map's texels, 4 bytes each in the input's row order: the encoded
// unit normal trunc(n * 127 + 128) in RGB (x along columns, y along rows, z out
// of the surface) and the height, the first sample of each pixel, in A.
// Neighbours wrap around at the edges. stride is the samples per pixel.
std::vector<unsigned char> computeNormalMapTexels(const unsigned char *pixels, int stride,
                                                  int width, int height, float heightScale);

// The normal map of a height image as a 4-sample bitmap of those texels;
// nothing when its buffer cannot be allocated.
std::optional<Bitmap> buildNormalMap(const Bitmap &heights, float heightScale);
