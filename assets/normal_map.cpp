// Normal-map texels from a height image (no GL: testable on its own).
#include "assets/normal_map.h"

#include <cmath>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// -1 maps to 1, 0 to 128, 1 to 255: multiply-add in single precision, then
// truncation toward zero.
unsigned char encodeComponent(float v) {
    return static_cast<unsigned char>(v * 127.0f + 128.0f);
}

// A difference of two samples in 8-bit height levels, and a sample as an
// 8-bit height. Taken in double precision and then rounded to single, the
// 16-bit difference of two 8-bit levels widened by 257 gives exactly their
// own difference.
float levels(int difference, unsigned char) {
    return static_cast<float>(difference);
}
float levels(int difference, std::uint16_t) {
    return static_cast<float>(static_cast<double>(difference) * (255.0 / 65535.0));
}
unsigned char heightByte(unsigned char sample) {
    return sample;
}
unsigned char heightByte(std::uint16_t sample) {
    return heightLevel(sample);
}

template <typename Sample>
std::vector<unsigned char> texelsOf(const Sample *samples, int stride, int width, int height,
                                    float heightScale) {
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    std::vector<unsigned char> texels(w * h * 4);

    // The first sample of each pixel is its height.
    auto heightAt = [&](std::size_t row, std::size_t column) -> Sample {
        return samples[(row * w + column) * static_cast<std::size_t>(stride)];
    };

    const float k = heightScale * -0.0019607844f; // heightScale x (-1/510)
    unsigned char *out = texels.data();
    for (std::size_t i = 0; i < h; ++i) {
        // Neighbours wrap around at every edge, as the texture repeats.
        const std::size_t above = (i + h - 1) % h;
        const std::size_t below = (i + 1) % h;
        for (std::size_t j = 0; j < w; ++j) {
            const std::size_t left = (j + w - 1) % w;
            const std::size_t right = (j + 1) % w;
            const int dx = heightAt(i, right) - heightAt(i, left);
            const int dy = heightAt(below, j) - heightAt(above, j);

            float nx = levels(dx, Sample()) * k;
            float ny = levels(dy, Sample()) * k;
            const float length =
                static_cast<float>(std::sqrt(static_cast<double>(nx * nx + ny * ny + 1.0f)));
            const float nz = 1.0f / length;
            nx = nx / length;
            ny = ny / length;

            out[0] = encodeComponent(nx);
            out[1] = encodeComponent(ny);
            out[2] = encodeComponent(nz);
            out[3] = heightByte(heightAt(i, j));
            out += 4;
        }
    }
    return texels;
}

} // namespace

std::vector<unsigned char> computeNormalMapTexels(const unsigned char *pixels, int stride,
                                                  int width, int height, float heightScale) {
    return texelsOf(pixels, stride, width, height, heightScale);
}

std::vector<unsigned char> computeNormalMapTexels(const std::uint16_t *samples, int stride,
                                                  int width, int height, float heightScale) {
    return texelsOf(samples, stride, width, height, heightScale);
}

std::optional<Bitmap> buildNormalMap(const HeightField &heights, float heightScale) {
    Bitmap normalMap{heights.width, heights.height, 4, {}};
    try {
        normalMap.pixels = computeNormalMapTexels(heights.heights.data(), 1, heights.width,
                                                  heights.height, heightScale);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    } catch (const std::length_error &) {
        return std::nullopt;
    }
    return normalMap;
}

std::optional<Bitmap> normalMapOfImage(Bitmap image, HeightFrom from, bool depth,
                                       float heightScale) {
    const std::optional<HeightField> heights = heightsOfImage(std::move(image), from, depth);
    if (!heights) {
        return std::nullopt;
    }
    return buildNormalMap(*heights, heightScale);
}
