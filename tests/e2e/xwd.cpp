// Decoding xwd's dump format: a big-endian header, the window name, a colour table, the pixels.
#include "tests/e2e/xwd.h"
#include "platform/png_decode.h"

#include <cstdint>

namespace e2e {

namespace {

// Header fields, each a 32-bit big-endian word, by index.
enum Field {
    HEADER_SIZE = 0,
    PIXMAP_FORMAT = 2,
    PIXMAP_WIDTH = 4,
    PIXMAP_HEIGHT = 5,
    PIXEL_BYTE_ORDER = 7,
    BITS_PER_PIXEL = 11,
    BYTES_PER_LINE = 12,
    VISUAL_CLASS = 13,
    RED_MASK = 14,
    GREEN_MASK = 15,
    BLUE_MASK = 16,
    COLOUR_COUNT = 19,
    FIELD_COUNT = 25,
};

constexpr std::uint32_t Z_PIXMAP = 2;
constexpr std::uint32_t TRUE_COLOR = 4;
constexpr std::uint32_t DIRECT_COLOR = 5;
constexpr std::uint32_t MSB_FIRST = 1;
constexpr std::size_t COLOUR_ENTRY_SIZE = 12;

std::uint32_t bigEndian(const unsigned char *bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::uint32_t pixelValue(const unsigned char *bytes, int size, bool msbFirst) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int byte = msbFirst ? i : size - 1 - i;
        value = value << 8 | bytes[byte];
    }
    return value;
}

// The 8 bits under an 8-bit wide mask.
unsigned char channel(std::uint32_t pixel, std::uint32_t mask) {
    int shift = 0;
    while (shift < 31 && (mask >> shift & 1u) == 0) {
        ++shift;
    }
    return static_cast<unsigned char>((pixel & mask) >> shift);
}

} // namespace

std::optional<Bitmap> decodeXwd(const std::string &dump) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(dump.data());
    if (dump.size() < FIELD_COUNT * 4) {
        return std::nullopt;
    }
    auto field = [&](Field f) { return bigEndian(bytes + f * 4); };
    const std::uint32_t bitsPerPixel = field(BITS_PER_PIXEL);
    const std::uint32_t visual = field(VISUAL_CLASS);
    if (field(PIXMAP_FORMAT) != Z_PIXMAP || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
        (visual != TRUE_COLOR && visual != DIRECT_COLOR)) {
        return std::nullopt;
    }
    const std::size_t width = field(PIXMAP_WIDTH);
    const std::size_t height = field(PIXMAP_HEIGHT);
    const std::size_t bytesPerLine = field(BYTES_PER_LINE);
    const std::size_t pixelSize = bitsPerPixel / 8;
    const std::size_t start =
        std::size_t{field(HEADER_SIZE)} + std::size_t{field(COLOUR_COUNT)} * COLOUR_ENTRY_SIZE;
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || bytesPerLine < width * pixelSize ||
        dump.size() < start + height * bytesPerLine) {
        return std::nullopt;
    }

    Bitmap bitmap;
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    bitmap.samplesPerPixel = 3;
    bitmap.pixels.reserve(width * height * 3);
    const bool msbFirst = field(PIXEL_BYTE_ORDER) == MSB_FIRST;
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char *row = bytes + start + y * bytesPerLine;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t pixel =
                pixelValue(row + x * pixelSize, static_cast<int>(pixelSize), msbFirst);
            bitmap.pixels.push_back(channel(pixel, field(RED_MASK)));
            bitmap.pixels.push_back(channel(pixel, field(GREEN_MASK)));
            bitmap.pixels.push_back(channel(pixel, field(BLUE_MASK)));
        }
    }
    return bitmap;
}

} // namespace e2e
