// Checking what a PNG's chunks claim against its real size before a decoder
// trusts any of it.
#pragma once

#include <cstdint>

#include "platform/byte_reader.h"

// True when the size bytes that read gives begin with the PNG signature and
// IHDR and go on in chunks up to IEND, each within the bytes that remain, and
// when the image data could hold the image that IHDR describes. False for a
// chunk that declares more than remain (libpng would allocate what an
// ancillary chunk declares before finding out), for image data too short for
// the image even at deflate's best, for a missing IHDR or IEND, and for more
// chunks than any real image has.
bool pngClaimsFit(const ByteReader &read, std::uint64_t size);
