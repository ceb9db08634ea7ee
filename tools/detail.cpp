// Fine grey grain for the detail images.
#include "materials.h"
#include "noise.h"

#include <cmath>

namespace {

// Per-pixel random values softened by a wrapped 3x3 blur, so the grain is a
// little bigger than one pixel and does not alias into a harsh dither.
Raster softGrain(std::uint32_t seed) {
    Raster grain(TILE_SIZE, 1);
    Raster soft(TILE_SIZE, 1);
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            grain.at(x, y) = hashUnit(seed, x, y) - 0.5f;
        }
    }
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            float sum = 0.0f;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const float weight = (dx == 0 ? 2.0f : 1.0f) * (dy == 0 ? 2.0f : 1.0f);
                    sum += weight * grain.at(wrapPixel(x + dx), wrapPixel(y + dy));
                }
            }
            soft.at(x, y) = sum / 16.0f;
        }
    }
    return soft;
}

} // namespace

Raster makeDetail(const DetailStyle &style) {
    const Raster grain = softGrain(hash(style.seed, 0));
    Raster detail(TILE_SIZE, 1);
    double sum = 0.0;
    double sumSquares = 0.0;
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float v =
                style.pixelGrain * grain.at(x, y) +
                style.fineNoise * fractalNoise(fx, fy, style.fineCells, 2, hash(style.seed, 1)) +
                style.coarseNoise * fractalNoise(fx, fy, 16, 3, hash(style.seed, 2));
            detail.at(x, y) = v;
            sum += v;
            sumSquares += static_cast<double>(v) * v;
        }
    }
    const double count = static_cast<double>(detail.values.size());
    const double mean = sum / count;
    const double deviation = std::sqrt(sumSquares / count - mean * mean);
    const float scale = static_cast<float>(style.amplitude / deviation);
    for (float &v : detail.values) {
        v = (v - static_cast<float>(mean)) * scale;
    }
    return detail;
}
