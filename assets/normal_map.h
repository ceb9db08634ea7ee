// Turning height images into normal-map textures.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "assets/height_field.h"
#include "platform/bitmap.h"

// The normal map's texels, 4 bytes each in the input's row order: the encoded
// unit normal trunc(n * 127 + 128) in RGB (x along columns, y along rows, z out
// of the surface) and the height, the first sample of each pixel, in A.
// Neighbours wrap around at the edges. stride is the samples per pixel.
std::vector<unsigned char> computeNormalMapTexels(const unsigned char *pixels, int stride,
                                                  int width, int height, float heightScale);

// The same for 16-bit samples: a sample s counts as the height s x 255 / 65535
// in the slopes, so that v x 257 gives what the 8-bit level v gives, and its
// alpha is that height rounded.
std::vector<unsigned char> computeNormalMapTexels(const std::uint16_t *samples, int stride,
                                                  int width, int height, float heightScale);

// The normal map of a height field as a 4-sample bitmap of those texels;
// nothing when its buffer cannot be allocated.
std::optional<Bitmap> buildNormalMap(const HeightField &heights, float heightScale);

// The normal map of a height image, its heights taken as from says and, for a
// depth map (white being deep), inverted first; nothing when it cannot be
// allocated. The image is released as soon as its heights are read.
std::optional<Bitmap> normalMapOfImage(Bitmap image, HeightFrom from, bool depth,
                                       float heightScale);
