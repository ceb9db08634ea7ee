// Fuzz target for JPEG decoding: bytes in, a consistent RGB or grey bitmap,
// or nothing and a reason, out.
#include "platform/jpeg_decode.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const DecodedImage image = decodeJpeg(memoryReader(data, size), size);
    if (!image.bitmap) {
        if (image.problem == ImageProblem::None)
            std::abort();
        return 0;
    }
    const Bitmap &bitmap = *image.bitmap;
    const bool consistent = bitmap.width >= 1 && bitmap.width <= MAX_IMAGE_SIDE &&
                            bitmap.height >= 1 && bitmap.height <= MAX_IMAGE_SIDE &&
                            (bitmap.samplesPerPixel == 1 || bitmap.samplesPerPixel == 3) &&
                            bitmap.bitsPerSample == 8 &&
                            bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) *
                                                        bitmap.height * bitmap.samplesPerPixel;
    if (!consistent)
        std::abort();
    return 0;
}
