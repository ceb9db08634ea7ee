// Writing 8-bit bitmaps as PNG files with libpng.
#include "platform/png_write.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <png.h>

#include "platform/png_callbacks.h"

namespace {

// The PNG colour type of 1 to 4 samples per pixel; -1 for any other count.
int colorTypeFor(int samplesPerPixel) {
    constexpr int TYPES[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                             PNG_COLOR_TYPE_RGB_ALPHA};
    return samplesPerPixel >= 1 && samplesPerPixel <= 4 ? TYPES[samplesPerPixel - 1] : -1;
}

// Holds only trivially destructible locals, since a libpng error longjmps
// back into it. No tIME chunk is written, so equal bitmaps give equal files.
bool writeImage(png_structp png, png_infop info, FILE *file, const Bitmap &bitmap,
                png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    // The fastest deflate level with every row filtered against the one above:
    // a 4096 x 4096 RGBA image is written about five times faster than with
    // libpng's defaults, for files about a third larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width),
                 static_cast<png_uint_32>(bitmap.height), bitmap.bitsPerSample,
                 colorTypeFor(bitmap.samplesPerPixel), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores 16-bit samples big-endian.
    const std::uint16_t one = 1;
    if (bitmap.bitsPerSample == 16 && *reinterpret_cast<const unsigned char *>(&one) == 1)
        png_set_swap(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool writePngFile(const std::string &path, const Bitmap &bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0 || colorTypeFor(bitmap.samplesPerPixel) < 0 ||
        (bitmap.bitsPerSample != 8 && bitmap.bitsPerSample != 16))
        return false;
    const size_t rowBytes = static_cast<size_t>(bitmap.width) * bitmap.samplesPerPixel *
                            static_cast<size_t>(bitmap.bitsPerSample / 8);
    if (bitmap.pixels.size() != rowBytes * static_cast<size_t>(bitmap.height))
        return false;
    // libpng takes non-const row pointers but only reads through them.
    std::vector<png_bytep> rows(static_cast<size_t>(bitmap.height));
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = const_cast<png_bytep>(bitmap.pixels.data() + row * rowBytes);

    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = info != nullptr && writeImage(png, info, file, bitmap, rows.data());
    png_destroy_write_struct(&png, &info);
    written = fclose(file) == 0 && written;
    if (!written)
        remove(path.c_str());
    return written;
}
