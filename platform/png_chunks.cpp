// Checking a PNG's chunk lengths against its real size.
#include "platform/png_chunks.h"

#include <cstring>

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type, and CRC around each chunk's data.
constexpr std::uint64_t CHUNK_FRAME_BYTES = 12;
constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFF; // the format's own limit
// A 512 MiB image written in 1 KiB IDAT chunks has half as many; more only
// make the walk slow.
constexpr int MAX_CHUNKS = 1 << 20;

std::uint32_t bigEndian(const unsigned char *bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

} // namespace

bool pngChunksFit(const ByteReader &read, std::uint64_t size) {
    unsigned char header[sizeof PNG_SIGNATURE];
    if (size < sizeof PNG_SIGNATURE || !read(0, header, sizeof header) ||
        std::memcmp(header, PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0)
        return false;
    std::uint64_t offset = sizeof PNG_SIGNATURE;
    for (int chunk = 0; chunk < MAX_CHUNKS; ++chunk) {
        // The length and type of the chunk at offset.
        if (size - offset < CHUNK_FRAME_BYTES || !read(offset, header, 8))
            return false;
        const std::uint32_t length = bigEndian(header);
        if (length > MAX_CHUNK_LENGTH || length > size - offset - CHUNK_FRAME_BYTES)
            return false;
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return true;
        offset += CHUNK_FRAME_BYTES + length;
    }
    return false;
}
