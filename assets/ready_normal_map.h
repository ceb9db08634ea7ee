// A ready tangent-space normal map in place of the normals derived from the
// heights.
#pragma once

#include "platform/bitmap.h"

// Which way a normal map's green points: Up to the image's top (the OpenGL
// convention, which parallax-normalmap writes), Down to its bottom (DirectX's).
enum class NormalY { Up, Down };

// Copies the normals of readyMap, an 8-bit RGB or RGBA image of the same size
// and row order as texels, into the RGB of texels, a normal map whose alpha,
// the height, stays. With NormalY::Down green g becomes 255 - g.
void replaceNormals(Bitmap &texels, const Bitmap &readyMap, NormalY normalY);
