// Decoding PNG files into 8-bit bitmaps with libpng.
#include "platform/png_decode.h"

#include "platform/png_callbacks.h"
#include "platform/png_chunks.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

#include <png.h>

namespace {

// A bitmap larger than this is allocated only after a first pass has decoded
// the whole image data into one scratch row: data that breaks near its end
// must not have cost a bitmap of the size its header claims. Below it, that
// cost stays under the 64 MiB a bad file may take, and one pass is enough.
constexpr std::size_t DIRECT_DECODE_BYTES = std::size_t{48} << 20;

// libpng reads the file through this, from its start on.
struct Stream {
    const ByteReader *read;
    std::uint64_t offset;
};

void readFromStream(png_structp png, png_bytep out, size_t length) {
    auto *stream = static_cast<Stream *>(png_get_io_ptr(png));
    if (!(*stream->read)(stream->offset, out, length))
        png_error(png, "truncated");
    stream->offset += length;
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

// Pointers to every row of the image: into pixels, or all into one scratch
// row when pixels is null.
bool allocateRows(const Layout &layout, std::vector<unsigned char> *pixels,
                  std::vector<unsigned char> &scratch, std::vector<png_bytep> &rows) {
    try {
        rows.resize(layout.height);
        if (pixels == nullptr) {
            scratch.resize(layout.rowBytes);
            std::fill(rows.begin(), rows.end(), scratch.data());
            return true;
        }
        pixels->resize(layout.rowBytes * layout.height);
    } catch (const std::bad_alloc &) {
        return false;
    }
    for (png_uint_32 row = 0; row < layout.height; ++row)
        rows[row] = pixels->data() + row * layout.rowBytes;
    return true;
}

// One pass of libpng over the whole file. The pixels are kept when they take
// at most maxKeptBytes; otherwise every row goes through one scratch row and
// the bitmap comes back without pixels, its image data proved whole.
std::optional<Bitmap> decodeOnce(const ByteReader &read, std::size_t maxKeptBytes) {
    PngReader reader;
    if (reader.info == nullptr)
        return std::nullopt;
    Stream stream{&read, 0};
    png_set_read_fn(reader.png, &stream, readFromStream);
    png_set_user_limits(reader.png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    // Every ancillary chunk but tRNS is skipped unread: none of them changes
    // the samples, and libpng allocates what a text or profile chunk declares.
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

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
    const bool keep = packedRowBytes * layout.height <= maxKeptBytes;
    std::vector<unsigned char> scratch;
    std::vector<png_bytep> rows;
    if (!allocateRows(layout, keep ? &bitmap.pixels : nullptr, scratch, rows) ||
        !readRows(reader.png, rows.data()))
        return std::nullopt;
    return bitmap;
}

// Refuses a chunk longer than what remains of the size bytes before libpng
// sees any of them; a large bitmap only comes after a pass has proved its data.
std::optional<Bitmap> decodeFrom(const ByteReader &read, std::uint64_t size) {
    if (!pngClaimsFit(read, size))
        return std::nullopt;
    std::optional<Bitmap> bitmap = decodeOnce(read, DIRECT_DECODE_BYTES);
    if (bitmap && bitmap->pixels.empty())
        bitmap = decodeOnce(read, SIZE_MAX);
    return bitmap;
}

} // namespace

std::optional<Bitmap> decodePng(const unsigned char *data, std::size_t size) {
    if (data == nullptr)
        return std::nullopt;
    const ByteReader read = [&](std::uint64_t offset, unsigned char *out, std::size_t count) {
        if (offset > size || count > size - offset)
            return false;
        std::memcpy(out, data + offset, count);
        return true;
    };
    return decodeFrom(read, size);
}

std::optional<Bitmap> decodePngFile(const std::string &path) {
    RegularFile file(path, MAX_PNG_FILE_BYTES);
    if (!file.isOpen())
        return std::nullopt;
    const ByteReader read = [&](std::uint64_t offset, unsigned char *out, std::size_t count) {
        return readAt(file, offset, out, count);
    };
    return decodeFrom(read, file.size);
}
