// Decoding PNG files into 8-bit bitmaps with libpng.
#include "platform/png_decode.h"

#include "platform/png_callbacks.h"
#include "platform/png_chunks.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

#include <png.h>

namespace {

// libpng reads the file through this, from its start on. The share of the
// file read so far is the pass's progress.
struct Stream {
    const ByteReader *read;
    std::uint64_t offset;
    std::uint64_t size;
    const DecodeOptions *options;
    int pass; // of passCount over the file
    int passCount;
    int width = 0; // once the header is read
    int height = 0;
};

void readFromStream(png_structp png, png_bytep out, size_t length) {
    auto *stream = static_cast<Stream *>(png_get_io_ptr(png));
    if (!(*stream->read)(stream->offset, out, length))
        png_error(png, "truncated");
    stream->offset += length;
    if (stream->options->progress && stream->width > 0) {
        const double read = static_cast<double>(stream->offset) / static_cast<double>(stream->size);
        stream->options->progress(stream->width, stream->height,
                                  (stream->pass + read) / stream->passCount);
    }
}

bool littleEndian() {
    const std::uint16_t one = 1;
    return *reinterpret_cast<const unsigned char *>(&one) == 1;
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
    int bitsPerSample;
    size_t rowBytes;
};

// The functions that setjmp hold only trivially destructible locals: a longjmp
// out of libpng must not skip a destructor.

// Reads the header and asks for interleaved samples, 8-bit unless 16-bit ones
// are kept (in the machine's byte order); the problem on a libpng error or an
// image over MAX_IMAGE_SIDE.
ImageProblem readLayout(png_structp png, png_infop info, bool keepSixteenBits, Layout *layout) {
    if (setjmp(png_jmpbuf(png)))
        return ImageProblem::Corrupt;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0)
        return ImageProblem::Corrupt;
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
        return ImageProblem::SidesOverLimit;

    if (!keepSixteenBits)
        png_set_strip_16(png);
    else if (littleEndian())
        png_set_swap(png);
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
    layout->bitsPerSample = png_get_bit_depth(png, info);
    layout->rowBytes = png_get_rowbytes(png, info);
    return layout->bitsPerSample == 8 || layout->bitsPerSample == 16 ? ImageProblem::None
                                                                     : ImageProblem::Unsupported;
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

// One pass of libpng over the whole file: pass 0, or 1 after a first that
// kept no pixels. The pixels are kept when they take at most maxKeptBytes;
// otherwise every row goes through one scratch row and the bitmap comes back
// without pixels, its image data proved whole.
DecodedImage decodeOnce(const ByteReader &read, std::uint64_t size, const DecodeOptions &options,
                        std::size_t maxKeptBytes, int pass) {
    PngReader reader;
    if (reader.info == nullptr)
        return {std::nullopt, ImageProblem::OutOfMemory};
    Stream stream{&read, 0, size, &options, pass, 1};
    png_set_read_fn(reader.png, &stream, readFromStream);
    png_set_user_limits(reader.png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    // Every ancillary chunk but tRNS is skipped unread: none of them changes
    // the samples, and libpng allocates what a text or profile chunk declares.
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

    Layout layout{};
    if (const ImageProblem problem =
            readLayout(reader.png, reader.info, options.keepSixteenBits, &layout);
        problem != ImageProblem::None)
        return {std::nullopt, problem};
    const uint64_t packedRowBytes = uint64_t{layout.width} *
                                    static_cast<uint64_t>(layout.samplesPerPixel) *
                                    static_cast<uint64_t>(layout.bitsPerSample / 8);
    if (layout.samplesPerPixel < 1 || layout.samplesPerPixel > 4 ||
        layout.rowBytes != packedRowBytes)
        return {std::nullopt, ImageProblem::Unsupported};

    Bitmap bitmap;
    bitmap.width = static_cast<int>(layout.width);
    bitmap.height = static_cast<int>(layout.height);
    bitmap.samplesPerPixel = layout.samplesPerPixel;
    bitmap.bitsPerSample = layout.bitsPerSample;
    const bool keep = packedRowBytes * layout.height <= maxKeptBytes;
    // Two passes share the progress when the first keeps nothing.
    stream.passCount = pass == 1 || !keep ? 2 : 1;
    stream.width = bitmap.width;
    stream.height = bitmap.height;
    if (options.progress)
        options.progress(bitmap.width, bitmap.height, static_cast<double>(pass) / stream.passCount);
    std::vector<unsigned char> scratch;
    std::vector<png_bytep> rows;
    if (!allocateRows(layout, keep ? &bitmap.pixels : nullptr, scratch, rows))
        return {std::nullopt, ImageProblem::OutOfMemory};
    if (!readRows(reader.png, rows.data()))
        return {std::nullopt, ImageProblem::Corrupt};
    return {std::move(bitmap), ImageProblem::None};
}

// Whether the header names a side over MAX_IMAGE_SIDE: IHDR, always the first
// chunk, holds the width and height at bytes 16 to 23 of the file.
bool sidesOverLimit(const ByteReader &read) {
    unsigned char header[12];
    if (!read(12, header, sizeof header) || std::memcmp(header, "IHDR", 4) != 0)
        return false;
    for (int side = 0; side < 2; ++side) {
        const unsigned char *bytes = header + 4 + 4 * side;
        const std::uint32_t value = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                                    std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
        if (value > MAX_IMAGE_SIDE)
            return true;
    }
    return false;
}

} // namespace

// Refuses a chunk longer than what remains of the size bytes before libpng
// sees any of them; a large bitmap only comes after a pass has proved its data.
DecodedImage decodePng(const ByteReader &read, std::uint64_t size, const DecodeOptions &options) {
    if (!pngClaimsFit(read, size))
        return {std::nullopt,
                sidesOverLimit(read) ? ImageProblem::SidesOverLimit : ImageProblem::Corrupt};
    DecodedImage image = decodeOnce(read, size, options, DIRECT_DECODE_BYTES, 0);
    if (image.bitmap && image.bitmap->pixels.empty())
        image = decodeOnce(read, size, options, SIZE_MAX, 1);
    return image;
}
