// Decoding PNG images into interleaved bitmaps.
#pragma once

#include <cstdint>

#include "platform/byte_reader.h"
#include "platform/decoded_image.h"

// Decodes any PNG that libpng reads (grey, grey+alpha, palette, RGB, RGBA, 16-bit,
// interlaced) of the size bytes that read gives to 8-bit samples, or 16-bit
// ones where the options keep them: 16-bit samples otherwise keep their high
// byte, palettes become RGB (RGBA with transparency), no gamma is applied. No
// bitmap for a truncated or corrupt image, or one over MAX_IMAGE_SIDE. A bad
// file costs little memory whatever its header claims: a chunk longer than
// the file, or image data too short for the image, is refused before
// decoding, and a large bitmap is allocated only once its image data has
// decoded whole.
DecodedImage decodePng(const ByteReader &read, std::uint64_t size,
                       const DecodeOptions &options = {});
