// Checking what a PNG's chunks claim against its real size.
#include "platform/png_chunks.h"

#include <cstring>

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type, and CRC around each chunk's data.
constexpr std::uint64_t CHUNK_FRAME_BYTES = 12;
constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFF; // the format's own limit
constexpr std::uint32_t IHDR_LENGTH = 13;
// A 512 MiB image written in 1 KiB IDAT chunks has half as many; more only
// make the walk slow.
constexpr int MAX_CHUNKS = 1 << 20;
// Deflate makes at most 1032 bytes of one: a 258-byte match in two bits.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;

std::uint32_t bigEndian(const unsigned char *bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// Whether imageDataBytes of deflate could give the filtered rows of the image
// that ihdr describes. An interlaced image's passes only add filter bytes, so
// its rows as if not interlaced are the least it needs.
bool imageDataCanHold(const unsigned char *ihdr, std::uint64_t imageDataBytes) {
    const std::uint64_t width = bigEndian(ihdr);
    const std::uint64_t height = bigEndian(ihdr + 4);
    const std::uint64_t bitDepth = ihdr[8];
    // Samples per pixel by colour type: RGB, grey+alpha, RGBA, else one (grey,
    // palette; libpng refuses other types).
    const std::uint8_t colourType = ihdr[9];
    const std::uint64_t samples = colourType == 2   ? 3
                                  : colourType == 4 ? 2
                                  : colourType == 6 ? 4
                                                    : 1;
    const std::uint64_t rowBytes = 1 + (width * bitDepth * samples + 7) / 8;
    const std::uint64_t mostRawBytes = imageDataBytes > UINT64_MAX / MAX_DEFLATE_RATIO
                                           ? UINT64_MAX
                                           : imageDataBytes * MAX_DEFLATE_RATIO;
    return height <= mostRawBytes / rowBytes;
}

} // namespace

bool pngClaimsFit(const ByteReader &read, std::uint64_t size) {
    unsigned char header[sizeof PNG_SIGNATURE];
    if (size < sizeof PNG_SIGNATURE || !read(0, header, sizeof header) ||
        std::memcmp(header, PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0)
        return false;
    unsigned char ihdr[IHDR_LENGTH];
    std::uint64_t imageDataBytes = 0;
    std::uint64_t offset = sizeof PNG_SIGNATURE;
    for (int chunk = 0; chunk < MAX_CHUNKS; ++chunk) {
        // The length and type of the chunk at offset.
        if (size - offset < CHUNK_FRAME_BYTES || !read(offset, header, 8))
            return false;
        const std::uint32_t length = bigEndian(header);
        const unsigned char *type = header + 4;
        if (length > MAX_CHUNK_LENGTH || length > size - offset - CHUNK_FRAME_BYTES)
            return false;
        if (chunk == 0 && (std::memcmp(type, "IHDR", 4) != 0 || length != IHDR_LENGTH ||
                           !read(offset + 8, ihdr, IHDR_LENGTH)))
            return false;
        if (std::memcmp(type, "IDAT", 4) == 0)
            imageDataBytes += length;
        if (std::memcmp(type, "IEND", 4) == 0)
            return imageDataCanHold(ihdr, imageDataBytes);
        offset += CHUNK_FRAME_BYTES + length;
    }
    return false;
}
