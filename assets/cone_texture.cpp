// The cone texture's levels: heights and their cones, level by level (no GL:
// testable on its own).
#include "assets/cone_texture.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>

#include "assets/cone_map.h"

namespace {

// The levels, each texel's cone beside its height where withCones, else 0.
std::optional<std::vector<Bitmap>> levelsOf(const HeightField &field, bool withCones) {
    try {
        std::vector<Bitmap> levels;
        std::vector<unsigned char> heights(field.heights.size());
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = heightLevel(field.heights[i]);
        int width = field.width, height = field.height;
        while (true) {
            const std::vector<float> ratios = withCones
                                                  ? computeConeRatios(heights.data(), width, height)
                                                  : std::vector<float>(heights.size(), 0.0f);
            Bitmap level{width, height, 2, std::vector<unsigned char>(heights.size() * 2)};
            for (std::size_t i = 0; i < heights.size(); ++i) {
                level.pixels[2 * i] = encodeConeRatio(ratios[i]);
                level.pixels[2 * i + 1] = heights[i];
            }
            levels.push_back(std::move(level));
            if (width == 1 && height == 1)
                break;
            const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
            std::vector<unsigned char> half(static_cast<std::size_t>(halfWidth) * halfHeight);
            for (int y = 0; y < halfHeight; ++y) {
                for (int x = 0; x < halfWidth; ++x) {
                    const int x1 = std::min(2 * x + 1, width - 1),
                              y1 = std::min(2 * y + 1, height - 1);
                    const unsigned sum = heights[2 * y * width + 2 * x] +
                                         heights[2 * y * width + x1] + heights[y1 * width + 2 * x] +
                                         heights[y1 * width + x1];
                    half[static_cast<std::size_t>(y) * halfWidth + x] =
                        static_cast<unsigned char>((sum + 2) / 4);
                }
            }
            heights = std::move(half);
            width = halfWidth;
            height = halfHeight;
        }
        return levels;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    } catch (const std::length_error &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<std::vector<Bitmap>> buildConeLevels(const HeightField &field) {
    return levelsOf(field, true);
}

std::optional<std::vector<Bitmap>> buildHeightLevels(const HeightField &field) {
    return levelsOf(field, false);
}
