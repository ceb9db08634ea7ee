// Writing 8-bit grey and RGB PNG files with libpng.
#include "raster.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// libpng reports errors by longjmp back to the setjmp below; no C++ object
// with a destructor lives in this frame, so the jump skips nothing.
bool writeRows(std::FILE *file, int size, int channels, const std::vector<unsigned char> &samples) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, size, size, 8, channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(size) * channels;
    for (int row = 0; row < size; ++row) {
        png_write_row(png, samples.data() + stride * row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string &path, int size, int channels,
              const std::vector<unsigned char> &samples) {
    if ((channels != 1 && channels != 3) ||
        samples.size() != static_cast<std::size_t>(size) * size * channels) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const bool written = writeRows(file.get(), size, channels, samples);
    // fclose reports a failed final flush, e.g. a full disk.
    return std::fclose(file.release()) == 0 && written;
}
