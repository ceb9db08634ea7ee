// Reversing a bitmap's rows (no GL: testable on its own).
#include "assets/flip_rows.h"

#include <algorithm>
#include <cstddef>

void flipRows(Bitmap &bitmap) {
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width) *
                                 static_cast<std::size_t>(bitmap.samplesPerPixel) *
                                 static_cast<std::size_t>(bitmap.bitsPerSample / 8);
    unsigned char *top = bitmap.pixels.data();
    unsigned char *bottom = top + rowBytes * static_cast<std::size_t>(bitmap.height);
    while (bottom - top > static_cast<std::ptrdiff_t>(rowBytes)) {
        bottom -= rowBytes;
        std::swap_ranges(top, top + rowBytes, bottom);
        top += rowBytes;
    }
}
