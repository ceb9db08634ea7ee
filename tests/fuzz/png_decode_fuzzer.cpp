// Fuzz target for PNG decoding: bytes in, a consistent bitmap or nothing out.
// Each input is decoded as it is, to 8-bit samples, and again with every
// chunk's CRC made right, keeping 16-bit samples, so that mutations also
// reach the decoder behind libpng's CRC checks.
#include "platform/png_decode.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::uint32_t bigEndian(const unsigned char *bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// A copy of data with the CRC of every chunk that fits recomputed.
std::vector<unsigned char> withCrcsMadeRight(const std::uint8_t *data, std::size_t size) {
    std::vector<unsigned char> png(data, data + size);
    std::size_t at = 8;
    while (at + 12 <= png.size() && bigEndian(&png[at]) <= png.size() - at - 12) {
        const std::uint32_t length = bigEndian(&png[at]);
        const uLong crc = crc32(0, &png[at + 4], length + 4);
        for (int i = 0; i < 4; ++i)
            png[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

void checkConsistent(const DecodedImage &image, bool keepSixteenBits) {
    const std::optional<Bitmap> &bitmap = image.bitmap;
    if (!bitmap) {
        if (image.problem == ImageProblem::None)
            std::abort();
        return;
    }
    const int bytesPerSample = bitmap->bitsPerSample / 8;
    const bool consistent =
        bitmap->width >= 1 && bitmap->width <= MAX_IMAGE_SIDE && bitmap->height >= 1 &&
        bitmap->height <= MAX_IMAGE_SIDE && bitmap->samplesPerPixel >= 1 &&
        bitmap->samplesPerPixel <= 4 &&
        (bitmap->bitsPerSample == 8 || (keepSixteenBits && bitmap->bitsPerSample == 16)) &&
        bitmap->pixels.size() == static_cast<std::size_t>(bitmap->width) * bitmap->height *
                                     bitmap->samplesPerPixel * bytesPerSample;
    if (!consistent)
        std::abort();
}

DecodedImage decode(const unsigned char *data, std::size_t size, bool keepSixteenBits) {
    DecodeOptions options;
    options.keepSixteenBits = keepSixteenBits;
    return decodePng(memoryReader(data, size), size, options);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    checkConsistent(decode(data, size, false), false);
    const std::vector<unsigned char> repaired = withCrcsMadeRight(data, size);
    checkConsistent(decode(repaired.data(), repaired.size(), true), true);
    return 0;
}
