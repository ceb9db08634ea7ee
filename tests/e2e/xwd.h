// Decoding the window dumps that xwd writes, so that a capture needs no image converter.
#pragma once

#include <optional>
#include <string>

#include "platform/bitmap.h"

namespace e2e {

// An RGB bitmap from an xwd dump of a true-colour window (ZPixmap, 24 or 32
// bits per pixel, either byte order); nothing for anything else or a short dump.
std::optional<Bitmap> decodeXwd(const std::string &dump);

} // namespace e2e
