// Comparing window captures pixel by pixel.
#include "tests/e2e/pixels.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

namespace {

// Region clipped to the bitmap.
Region clip(const Region &region, const Bitmap &bitmap) {
    Region r;
    r.x = std::max(region.x, 0);
    r.y = std::max(region.y, 0);
    // Width and height can become zero or negative for a region wholly outside the bitmap, and the
    // loops then run no times; x = -10 with width 30 clips to x = 0, width 20.
    r.width = std::min(region.x + region.width, bitmap.width) - r.x;
    r.height = std::min(region.y + region.height, bitmap.height) - r.y;
    return r;
}

// Red, green or blue of pixel (x, y); grey bitmaps repeat their one sample.
int colour(const Bitmap &bitmap, int x, int y, int channel) {
    const std::size_t first =
        (static_cast<std::size_t>(y) * bitmap.width + x) * bitmap.samplesPerPixel;
    // For fewer than three samples the channel is ignored and sample 0 is read.
    return bitmap.pixels[first + (bitmap.samplesPerPixel >= 3 ? channel : 0)];
}

} // namespace

int differingPixels(const Bitmap &a, const Bitmap &b, const Region &region, int tolerance) {
    if (a.width != b.width || a.height != b.height) {
        // Bitmaps of different sizes count the whole region, unclipped, as differing.
        return region.width * region.height;
    }
    const Region r = clip(region, a);
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(colour(a, x, y, channel) - colour(b, x, y, channel)) > tolerance) {
                    ++count;
                    // Stops at the first differing channel, so each pixel is counted at most once.
                    break;
                }
            }
        }
    }
    return count;
}

int pixelsWhere(const Bitmap &bitmap, const Region &region,
                const std::function<bool(int red, int green, int blue)> &test) {
    const Region r = clip(region, bitmap);
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            // The test's bool adds 1 or 0.
            count +=
                test(colour(bitmap, x, y, 0), colour(bitmap, x, y, 1), colour(bitmap, x, y, 2));
        }
    }
    return count;
}

int litPixels(const Bitmap &bitmap, const Region &region) {
    return pixelsWhere(bitmap, region, [](int red, int green, int blue) {
        return red > 0 || green > 0 || blue > 0;
    });
}

} // namespace e2e
