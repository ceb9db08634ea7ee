// Bilinear scaling of tiling bitmaps (no GL: testable on its own).
#include "assets/bitmap_scale.h"

#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

namespace {

// Where a destination pixel's centre falls between two source pixels along
// one side: the first, the second (both wrapped) and the weight of the second.
struct Tap {
    std::size_t first;
    std::size_t second;
    double weight;
};

std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> result;
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double at = (i + 0.5) * step - 0.5;
        const double floor = std::floor(at);
        const long first = static_cast<long>(floor);
        const auto wrap = [&](long index) {
            return static_cast<std::size_t>(((index % from) + from) % from);
        };
        result.push_back({wrap(first), wrap(first + 1), at - floor});
    }
    return result;
}

} // namespace

std::optional<Bitmap> scaleBitmap(const Bitmap &source, int width, int height) {
    Bitmap scaled{width, height, source.samplesPerPixel, {}};
    const std::size_t samples = static_cast<std::size_t>(source.samplesPerPixel);
    try {
        scaled.pixels.resize(static_cast<std::size_t>(width) * height * samples);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    const std::vector<Tap> columns = taps(source.width, width);
    const std::vector<Tap> rows = taps(source.height, height);
    const std::size_t sourceWidth = static_cast<std::size_t>(source.width);
    auto at = [&](std::size_t row, std::size_t column, std::size_t sample) -> double {
        return source.pixels[(row * sourceWidth + column) * samples + sample];
    };
    unsigned char *out = scaled.pixels.data();
    for (const Tap &row : rows) {
        for (const Tap &column : columns) {
            for (std::size_t sample = 0; sample < samples; ++sample) {
                const double upper = at(row.first, column.first, sample) * (1 - column.weight) +
                                     at(row.first, column.second, sample) * column.weight;
                const double lower = at(row.second, column.first, sample) * (1 - column.weight) +
                                     at(row.second, column.second, sample) * column.weight;
                *out++ = static_cast<unsigned char>(
                    std::lround(upper * (1 - row.weight) + lower * row.weight));
            }
        }
    }
    return scaled;
}
