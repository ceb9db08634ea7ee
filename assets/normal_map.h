// Turning height images into normal-map textures.
#pragma once

#include <vector>

// The normal map's texels, 4 bytes each in the input's row order: the encoded
// unit normal trunc(n * 127 + 128) in RGB (x along columns, y along rows, z out
// of the surface) and the height, the first sample of each pixel, in A.
// Neighbours wrap around at the edges. stride is the samples per pixel.
std::vector<unsigned char> computeNormalMapTexels(const unsigned char *pixels, int stride,
                                                  int width, int height, float heightScale);

// Builds the texels and uploads them with their mipmaps into the bound 2D
// texture. Returns false (uploading nothing) when the buffer cannot be allocated.
bool buildNormalMap(const unsigned char *pixels, int stride, int width, int height,
                    float heightScale);

// Uploads normal-map texels, 4 bytes each in rows without gaps, with their
// mipmaps into the bound 2D texture.
void uploadNormalMap(const unsigned char *texels, int width, int height);
