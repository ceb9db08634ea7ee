// Conversion of float rasters to 8-bit samples.
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace {

unsigned char toByte(float v) {
    const float scaled = std::floor(v * 255.0f + 0.5f);
    return static_cast<unsigned char>(std::clamp(scaled, 0.0f, 255.0f));
}

} // namespace

std::vector<unsigned char> quantiseColour(const Raster &raster) {
    std::vector<unsigned char> bytes(raster.values.size());
    std::transform(raster.values.begin(), raster.values.end(), bytes.begin(), toByte);
    return bytes;
}

std::vector<unsigned char> quantiseHeight(const Raster &raster) {
    const auto [low, high] = std::minmax_element(raster.values.begin(), raster.values.end());
    const float lowest = *low;
    const float range = std::max(*high - lowest, 1e-6f);
    std::vector<unsigned char> bytes(raster.values.size());
    std::transform(raster.values.begin(), raster.values.end(), bytes.begin(),
                   [&](float v) { return toByte((v - lowest) / range); });
    return bytes;
}

std::vector<unsigned char> quantiseDetail(const Raster &raster) {
    double sum = 0.0;
    for (float v : raster.values) {
        sum += v;
    }
    const float mean = static_cast<float>(sum / static_cast<double>(raster.values.size()));
    std::vector<unsigned char> bytes(raster.values.size());
    std::transform(raster.values.begin(), raster.values.end(), bytes.begin(),
                   [&](float v) { return toByte(v - mean + 128.0f / 255.0f); });
    return bytes;
}
