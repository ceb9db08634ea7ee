// Scaling an 8-bit bitmap to another size, as a tiling texture.
#pragma once

#include <optional>

#include "platform/bitmap.h"

// The bitmap at width x height: each sample interpolated linearly between the
// four nearest source pixels, pixel centres lined up, the image wrapping
// around at its edges as the texture repeats. Nothing when it cannot be
// allocated.
std::optional<Bitmap> scaleBitmap(const Bitmap &source, int width, int height);
