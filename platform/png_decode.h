// Decoding PNG images into 8-bit interleaved bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/bitmap.h"

// Images wider or taller than this are refused before anything is allocated.
constexpr int MAX_IMAGE_SIDE = 8192;

// PNG files larger than this are refused unread. The most an image within
// MAX_IMAGE_SIDE can take is 16-bit RGBA stored without compression: that
// many rows of a filter byte and 8 bytes a pixel (512 MiB). 8 MiB more leave
// room for chunk framing and metadata.
constexpr std::uint64_t MAX_PNG_FILE_BYTES =
    std::uint64_t{MAX_IMAGE_SIDE} * (1 + 8 * std::uint64_t{MAX_IMAGE_SIDE}) + (8 << 20);

// Decodes any PNG that libpng reads (grey, grey+alpha, palette, RGB, RGBA, 16-bit,
// interlaced) to 8-bit samples: 16-bit samples keep their high byte, palettes
// become RGB (RGBA with transparency), no gamma is applied. Nothing for a missing,
// unreadable, truncated or corrupt file, or one over MAX_IMAGE_SIDE. A bad file
// costs little memory whatever its header claims: a chunk longer than the
// file, or image data too short for the image, is refused before decoding,
// and a large bitmap is allocated only once its image data has decoded whole.
std::optional<Bitmap> decodePng(const unsigned char *data, std::size_t size);
// The same, read from a regular file of at most MAX_PNG_FILE_BYTES as it is
// decoded; anything else (a FIFO, a device, a directory) is refused unread.
std::optional<Bitmap> decodePngFile(const std::string &path);
