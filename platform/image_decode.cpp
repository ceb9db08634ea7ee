// Decoding PNG files into 8-bit bitmaps with libpng.
#include "platform/image.h"

#include "platform/png_callbacks.h"
#include "platform/resources.h"
#include "platform/text_file.h"

#include <csetjmp>
#include <cstdint>
#include <cstring>

#include <png.h>

namespace {

// Ancillary chunks (ICC profiles, compressed text) larger than this are refused.
constexpr png_alloc_size_t MAX_CHUNK_BYTES = 8 * 1024 * 1024;
constexpr size_t PNG_SIGNATURE_BYTES = 8;

struct MemorySource {
    const unsigned char *data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto *source = static_cast<MemorySource *>(png_get_io_ptr(png));
    if (length > source->size - source->offset)
        png_error(png, "truncated");
    memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// Owns libpng's read state.
struct PngReader {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct Layout {
    png_uint_32 width;
    png_uint_32 height;
    int samplesPerPixel;
    size_t rowBytes;
};

// The functions that setjmp hold only trivially destructible locals: a longjmp
// out of libpng must not skip a destructor.

// Reads the header and asks for 8-bit interleaved samples; false on a libpng
// error or an image over MAX_IMAGE_SIDE.
bool readLayout(png_structp png, png_infop info, Layout *layout) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
        return false;

    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    layout->width = width;
    layout->height = height;
    layout->samplesPerPixel = png_get_channels(png, info);
    layout->rowBytes = png_get_rowbytes(png, info);
    return png_get_bit_depth(png, info) == 8;
}

// Reads every row and the chunks after the image; false on a libpng error.
bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

std::optional<Bitmap> decodePng(const unsigned char *data, std::size_t size) {
    if (data == nullptr || size < PNG_SIGNATURE_BYTES ||
        png_sig_cmp(data, 0, PNG_SIGNATURE_BYTES) != 0)
        return std::nullopt;
    PngReader reader;
    if (reader.info == nullptr)
        return std::nullopt;
    MemorySource source{data, size, 0};
    png_set_read_fn(reader.png, &source, readFromMemory);
    png_set_user_limits(reader.png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    png_set_chunk_malloc_max(reader.png, MAX_CHUNK_BYTES);

    Layout layout{};
    if (!readLayout(reader.png, reader.info, &layout))
        return std::nullopt;
    const uint64_t packedRowBytes =
        uint64_t{layout.width} * static_cast<uint64_t>(layout.samplesPerPixel);
    if (layout.samplesPerPixel < 1 || layout.samplesPerPixel > 4 ||
        layout.rowBytes != packedRowBytes)
        return std::nullopt;

    Bitmap bitmap;
    bitmap.width = static_cast<int>(layout.width);
    bitmap.height = static_cast<int>(layout.height);
    bitmap.samplesPerPixel = layout.samplesPerPixel;
    bitmap.pixels.resize(static_cast<size_t>(packedRowBytes * layout.height));
    std::vector<png_bytep> rows(layout.height);
    for (png_uint_32 row = 0; row < layout.height; ++row)
        rows[row] = bitmap.pixels.data() + row * layout.rowBytes;
    if (!readRows(reader.png, rows.data()))
        return std::nullopt;
    return bitmap;
}

std::optional<Bitmap> decodePngFile(const std::string &path) {
    // readTextFile returns the bytes unchanged, binary or not.
    std::optional<std::string> bytes = readTextFile(path);
    if (!bytes)
        return std::nullopt;
    return decodePng(reinterpret_cast<const unsigned char *>(bytes->data()), bytes->size());
}

std::optional<Bitmap> loadImageResource(const char *name) {
    return decodePngFile(resourcePath(std::string(name) + ".png"));
}
