// Comparing window captures: regions, changed pixels and lit pixels.
#pragma once

#include <functional>

#include "app/window.h"
#include "platform/bitmap.h"

namespace e2e {

// A rectangle of pixels, top-left origin: of a window, or of the screen.
struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

constexpr Region WHOLE_WINDOW{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};

// Pixels of region whose red, green or blue differ by more than tolerance;
// the whole region when the bitmaps differ in size.
int differingPixels(const Bitmap &a, const Bitmap &b, const Region &region, int tolerance = 0);

// Pixels of region whose red, green and blue (grey bitmaps: the one sample
// three times) satisfy test.
int pixelsWhere(const Bitmap &bitmap, const Region &region,
                const std::function<bool(int red, int green, int blue)> &test);

// Pixels of region with any colour sample above 0.
int litPixels(const Bitmap &bitmap, const Region &region);

} // namespace e2e
