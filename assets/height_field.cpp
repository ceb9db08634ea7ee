// Taking the heights out of a decoded image (no GL: testable on its own).
#include "assets/height_field.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Sample index of a 8-bit or 16-bit image, widened to 16 bits.
std::uint32_t sampleAt(const Bitmap &image, std::size_t index) {
    if (image.bitsPerSample == 16) {
        std::uint16_t sample;
        std::memcpy(&sample, image.pixels.data() + 2 * index, sizeof sample);
        return sample;
    }
    return image.pixels[index] * 257u;
}

} // namespace

std::optional<HeightField> heightFieldOf(const Bitmap &image, HeightFrom from) {
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    const std::size_t stride = static_cast<std::size_t>(image.samplesPerPixel);
    HeightField field{image.width, image.height, {}};
    try {
        field.heights.resize(pixels);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    } catch (const std::length_error &) {
        return std::nullopt;
    }
    const bool colour = from == HeightFrom::Luminance && stride >= 3;
    for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
        const std::size_t first = pixel * stride;
        if (colour) {
            const std::uint32_t weighted = 299 * sampleAt(image, first) +
                                           587 * sampleAt(image, first + 1) +
                                           114 * sampleAt(image, first + 2);
            field.heights[pixel] = static_cast<std::uint16_t>((weighted + 500) / 1000);
        } else {
            field.heights[pixel] = static_cast<std::uint16_t>(sampleAt(image, first));
        }
    }
    return field;
}

void invertHeights(HeightField &field) {
    for (std::uint16_t &height : field.heights)
        height = static_cast<std::uint16_t>(65535 - height);
}

std::optional<HeightField> heightsOfImage(Bitmap image, HeightFrom from, bool depth) {
    std::optional<HeightField> heights = heightFieldOf(image, from);
    image = Bitmap();
    if (heights && depth)
        invertHeights(*heights);
    return heights;
}
