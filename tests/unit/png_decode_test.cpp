// Tests for PNG decoding and writing: every colour type and depth, size limits, broken files.
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "platform/regular_file.h"
#include "platform/resources.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;

const std::string PNG_FIXTURES = std::string(FIXTURE_DIR) + "/png/";

Bytes fileBytes(const std::string &path) {
    std::optional<std::string> text = readRegularFile(path, MAX_IMAGE_FILE_BYTES);
    EXPECT_TRUE(text.has_value()) << path;
    return text ? Bytes(text->begin(), text->end()) : Bytes();
}

Bytes fixtureBytes(const std::string &name) {
    return fileBytes(PNG_FIXTURES + name);
}

std::optional<Bitmap> decode(const Bytes &bytes) {
    return decodeImage(bytes.data(), bytes.size()).bitmap;
}

std::string tempPath(const std::string &name) {
    return testing::TempDir() + "png_test_" + std::to_string(getpid()) + "_" + name;
}

// The 9x7 RGB pattern of pattern.png and pattern_interlaced.png.
Bytes patternSamples() {
    Bytes samples;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            samples.insert(samples.end(),
                           {static_cast<unsigned char>(x * 28), static_cast<unsigned char>(y * 36),
                            static_cast<unsigned char>(x * y * 7 % 256)});
    return samples;
}

// --- Chunk surgery on good files, to make bad ones.

uint32_t readBigEndian(const Bytes &bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
}

void writeBigEndian(Bytes &bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Offset of the chunk's length field; the type follows at +4, the data at +8.
size_t findChunk(const Bytes &png, const char *type) {
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + readBigEndian(png, at))
        if (memcmp(&png[at + 4], type, 4) == 0)
            return at;
    ADD_FAILURE() << "no " << type << " chunk";
    return 8;
}

void fixCrc(Bytes &png, size_t chunk) {
    const uint32_t length = readBigEndian(png, chunk);
    writeBigEndian(png, chunk + 8 + length,
                   static_cast<uint32_t>(crc32(0, &png[chunk + 4], length + 4)));
}

Bytes withHeaderSize(Bytes png, uint32_t width, uint32_t height) {
    const size_t ihdr = findChunk(png, "IHDR");
    writeBigEndian(png, ihdr + 8, width);
    writeBigEndian(png, ihdr + 12, height);
    fixCrc(png, ihdr);
    return png;
}

Bytes firstBytes(Bytes png, size_t count) {
    png.resize(count);
    return png;
}

Bytes truncatedInIdat(Bytes png) {
    const size_t idat = findChunk(png, "IDAT");
    png.resize(idat + 8 + readBigEndian(png, idat) / 2);
    return png;
}

Bytes withIdatByteFlipped(Bytes png) {
    png[findChunk(png, "IDAT") + 8 + 5] ^= 0x55;
    return png;
}

// An impossible zlib header (compression method 0) under a valid CRC, so
// that only the inflater can notice.
Bytes withBadZlibHeader(Bytes png) {
    const size_t idat = findChunk(png, "IDAT");
    png[idat + 8] = 0;
    png[idat + 9] = 0;
    fixCrc(png, idat);
    return png;
}

// The 57-byte file that once cost a gigabyte: signature, header, then a text
// chunk that declares 1.5 GiB and holds 12 bytes (and no CRC).
Bytes withHugeTextChunk(const Bytes &png) {
    const size_t afterHeader = findChunk(png, "IHDR") + 12 + 13;
    Bytes huge(png.begin(), png.begin() + afterHeader);
    huge.resize(afterHeader + 8 + 16);
    writeBigEndian(huge, afterHeader, 0x60000000);
    memcpy(&huge[afterHeader + 4], "tEXt", 4);
    return huge;
}

Bytes withIdatLongerThanTheFile(Bytes png) {
    const size_t idat = findChunk(png, "IDAT");
    writeBigEndian(png, idat, readBigEndian(png, idat) + 1000);
    return png;
}

// A chunk with a valid CRC, inserted right after IHDR.
Bytes withChunkAfterHeader(const Bytes &png, const char *type, const Bytes &data) {
    const size_t at = findChunk(png, "IHDR") + 12 + 13;
    Bytes chunk(12 + data.size());
    writeBigEndian(chunk, 0, static_cast<uint32_t>(data.size()));
    memcpy(&chunk[4], type, 4);
    std::copy(data.begin(), data.end(), chunk.begin() + 8);
    fixCrc(chunk, 0);
    Bytes result(png.begin(), png.begin() + at);
    result.insert(result.end(), chunk.begin(), chunk.end());
    result.insert(result.end(), png.begin() + at, png.end());
    return result;
}

// --- Good files: each decodes to exactly these samples.

struct GoodCase {
    const char *file;
    int width;
    int height;
    int samplesPerPixel;
    Bytes pixels;
};

std::ostream &operator<<(std::ostream &out, const GoodCase &c) {
    return out << c.file;
}

class DecodeGoodPng : public testing::TestWithParam<GoodCase> {};

TEST_P(DecodeGoodPng, GivesExactEightBitSamples) {
    const GoodCase &expected = GetParam();
    std::optional<Bitmap> bitmap = decodeImageFile(PNG_FIXTURES + expected.file).bitmap;
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->width, expected.width);
    EXPECT_EQ(bitmap->height, expected.height);
    EXPECT_EQ(bitmap->samplesPerPixel, expected.samplesPerPixel);
    EXPECT_EQ(bitmap->pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeGoodPng,
    testing::Values(
        GoodCase{"grey8.png", 3, 2, 1, {0, 64, 128, 192, 255, 17}},
        // Sub-byte greys are scaled up to the full range, not just unpacked.
        GoodCase{"grey1.png", 3, 2, 1, {0, 255, 0, 255, 255, 0}},
        GoodCase{"grey2.png", 3, 2, 1, {0, 85, 170, 255, 0, 85}},
        GoodCase{"grey4.png", 3, 2, 1, {0, 17, 34, 119, 238, 255}},
        // The high byte, unrounded: 0x00FF gives 0 and 0x7FFF gives 0x7F.
        GoodCase{"grey16.png", 3, 2, 1, {0x12, 0xAB, 0xFF, 0x00, 0x80, 0x7F}},
        GoodCase{"grey_alpha8.png", 3, 2, 2, {0, 255, 64, 128, 128, 0, 192, 16, 255, 32, 17, 254}},
        GoodCase{"grey_trns.png", 3, 2, 2, {0, 255, 64, 0, 128, 255, 192, 255, 255, 255, 17, 255}},
        GoodCase{"rgb8.png",
                 3,
                 2,
                 3,
                 {255, 0, 0, 0, 255, 0, 0, 0, 255, 16, 32, 48, 250, 128, 1, 0, 0, 0}},
        GoodCase{
            "rgb16.png",
            3,
            2,
            3,
            {0x12, 0xAB, 0xFF, 0x00, 0x80, 0x7F, 0, 0, 0, 0xFF, 0x01, 0x01, 0, 0, 0, 3, 7, 11}},
        GoodCase{"rgba8.png", 3, 2, 4, {255, 0,  0,  255, 0,   255, 0, 128, 0, 0, 255, 0,
                                        16,  32, 48, 64,  250, 128, 1, 192, 1, 2, 3,   4}},
        GoodCase{"palette.png",
                 3,
                 2,
                 3,
                 {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 255}},
        GoodCase{"palette_trns.png", 3, 2, 4, {255, 0,   0, 255, 0,   255, 0, 0,   0, 0, 255, 255,
                                               0,   255, 0, 0,   255, 0,   0, 255, 0, 0, 255, 255}},
        GoodCase{"pattern.png", 9, 7, 3, patternSamples()},
        GoodCase{"pattern_interlaced.png", 9, 7, 3, patternSamples()}),
    [](const testing::TestParamInfo<GoodCase> &info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name;
    });

// Asked to, 16-bit samples stay whole, in the machine's byte order.
TEST(DecodePng, KeepsSixteenBitSamplesWhenAskedTo) {
    DecodeOptions options;
    options.keepSixteenBits = true;
    const struct {
        const char *file;
        int samplesPerPixel;
        int bitsPerSample;
        std::vector<std::uint16_t> samples;
    } cases[] = {
        {"grey16.png", 1, 16, {0x1234, 0xABCD, 0xFFFF, 0x00FF, 0x8000, 0x7FFF}},
        // 8-bit images stay 8-bit.
        {"grey8.png", 1, 8, {0, 64, 128, 192, 255, 17}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<Bitmap> bitmap = decodeImageFile(PNG_FIXTURES + c.file, options).bitmap;
        ASSERT_TRUE(bitmap.has_value());
        EXPECT_EQ(bitmap->samplesPerPixel, c.samplesPerPixel);
        EXPECT_EQ(bitmap->bitsPerSample, c.bitsPerSample);
        std::vector<std::uint16_t> samples(c.samples.size());
        if (c.bitsPerSample == 16) {
            ASSERT_EQ(bitmap->pixels.size(), samples.size() * 2);
            std::memcpy(samples.data(), bitmap->pixels.data(), bitmap->pixels.size());
        } else {
            samples.assign(bitmap->pixels.begin(), bitmap->pixels.end());
        }
        EXPECT_EQ(samples, c.samples);
    }
    const std::optional<Bitmap> rgb = decodeImageFile(PNG_FIXTURES + "rgb16.png", options).bitmap;
    ASSERT_TRUE(rgb.has_value());
    EXPECT_EQ(rgb->pixels.size(), 3u * 2 * 3 * 2);
}

// --- Bad data: refused, never a crash.

struct BadCase {
    const char *name;
    Bytes bytes;
    ImageProblem problem;
};

std::ostream &operator<<(std::ostream &out, const BadCase &c) {
    return out << c.name;
}

class DecodeBadPng : public testing::TestWithParam<BadCase> {};

TEST_P(DecodeBadPng, IsRefusedSayingWhy) {
    testing::internal::CaptureStderr();
    const Bytes &bytes = GetParam().bytes;
    const DecodedImage image = decodeImage(bytes.data(), bytes.size());
    EXPECT_FALSE(image.bitmap.has_value());
    EXPECT_EQ(image.problem, GetParam().problem) << imageProblemText(image.problem);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libpng should stay quiet";
}

INSTANTIATE_TEST_SUITE_P(
    Corruptions, DecodeBadPng,
    testing::Values(
        BadCase{"Empty", {}, ImageProblem::NotPngOrJpeg},
        BadCase{"NotAPng", Bytes{'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd'},
                ImageProblem::NotPngOrJpeg},
        BadCase{"SignatureOnly", firstBytes(fixtureBytes("rgb8.png"), 8), ImageProblem::Corrupt},
        BadCase{"TruncatedHeader", firstBytes(fixtureBytes("rgb8.png"), 20), ImageProblem::Corrupt},
        BadCase{"TruncatedInIdat", truncatedInIdat(fixtureBytes("pattern.png")),
                ImageProblem::Corrupt},
        BadCase{"TruncatedInterlacedIdat", truncatedInIdat(fixtureBytes("pattern_interlaced.png")),
                ImageProblem::Corrupt},
        BadCase{"IdatCrcMismatch", withIdatByteFlipped(fixtureBytes("pattern.png")),
                ImageProblem::Corrupt},
        BadCase{"BadZlibStream", withBadZlibHeader(fixtureBytes("pattern.png")),
                ImageProblem::Corrupt},
        BadCase{"ZeroWidth", withHeaderSize(fixtureBytes("rgb8.png"), 0, 2), ImageProblem::Corrupt},
        BadCase{"TextChunkLongerThanTheFile", withHugeTextChunk(fixtureBytes("rgb8.png")),
                ImageProblem::Corrupt},
        BadCase{"IdatLongerThanTheFile", withIdatLongerThanTheFile(fixtureBytes("pattern.png")),
                ImageProblem::Corrupt},
        BadCase{"Claims16384Square", withHeaderSize(fixtureBytes("rgb8.png"), 16384, 16384),
                ImageProblem::SidesOverLimit}),
    [](const testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });

// A FIFO or a device would hang the reader or flood its memory: refused at once.
TEST(DecodePngFile, RefusesWhatIsNotAReadableRegularFile) {
    const std::string empty = tempPath("empty.png");
    std::ofstream(empty).close();
    const std::string fifo = tempPath("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = tempPath("zero.png");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    const struct {
        std::string path;
        ImageProblem problem;
    } cases[] = {{PNG_FIXTURES + "no_such_file.png", ImageProblem::NotFound},
                 {empty, ImageProblem::NotPngOrJpeg},
                 {PNG_FIXTURES, ImageProblem::NotRegularFile},
                 {fifo, ImageProblem::NotRegularFile},
                 {zero, ImageProblem::NotRegularFile}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const DecodedImage image = decodeImageFile(c.path);
        EXPECT_FALSE(image.bitmap.has_value());
        EXPECT_EQ(image.problem, c.problem) << imageProblemText(image.problem);
    }
    for (const std::string &path : {empty, fifo, zero})
        std::remove(path.c_str());
}

// Text, profile and unknown chunks change no sample: they are skipped unread,
// whatever they hold, and a broken CRC in one does not matter.
TEST(DecodePngFile, SkipsAncillaryChunks) {
    const Bytes plain = fixtureBytes("rgb8.png");
    Bytes brokenCrc = withChunkAfterHeader(plain, "tEXt", Bytes(100, 'a'));
    brokenCrc[findChunk(brokenCrc, "tEXt") + 8 + 100] ^= 0x55;
    const struct {
        const char *name;
        Bytes png;
    } cases[] = {
        {"1 MiB text", withChunkAfterHeader(plain, "tEXt", Bytes(1 << 20, 'a'))},
        {"compressed text of garbage", withChunkAfterHeader(plain, "zTXt", Bytes(5000, 0x78))},
        {"colour profile of garbage", withChunkAfterHeader(plain, "iCCP", Bytes(3000, 0x01))},
        {"unknown chunk", withChunkAfterHeader(plain, "prVt", Bytes(10, 0))},
        {"text with a broken CRC", brokenCrc},
    };
    const std::optional<Bitmap> expected = decode(plain);
    ASSERT_TRUE(expected.has_value());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Bitmap> decoded = decode(c.png);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->pixels, expected->pixels);
    }
}

long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Exits 0 when the image is refused and decoding it raised the process's
// peak resident memory by less than 32 MiB.
[[noreturn]] void decodeWithinMemory(const Bytes &png) {
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    const long before = peakResidentKiB();
    const bool decoded = decode(png).has_value();
    const long grown = peakResidentKiB() - before;
    std::exit(!decoded && before > 0 && grown < 32 * 1024 ? 0 : 1);
}

// A 4096 x 4096 RGBA image (64 MiB of samples) that is whole but for the CRC
// of its IEND, the last thing a decoder reads.
Bytes bigImageBrokenAtItsEnd() {
    const std::string path = tempPath("big.png");
    const Bitmap image{4096, 4096, 4, Bytes(size_t{4096} * 4096 * 4, 90)};
    EXPECT_TRUE(writePngFile(path, image));
    Bytes png = fileBytes(path);
    std::remove(path.c_str());
    png.back() ^= 0x55;
    return png;
}

// Each of these claims a large bitmap that a decoder trusting the file would
// fill (and so make resident) before finding out that the file is bad.
TEST(DecodePngLimits, BadFilesAreRefusedBeforeTheirBitmapIsAllocated) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's own memory hides the decoder's";
#endif
    const BadCase cases[] = {
        {"16384 x 16384 RGB header", withHeaderSize(fixtureBytes("rgb8.png"), 16384, 16384),
         ImageProblem::SidesOverLimit},
        {"8192 x 8192 RGB header over 2 bytes of image data",
         withHeaderSize(fixtureBytes("rgb8.png"), 8192, 8192), ImageProblem::Corrupt},
        {"text chunk declaring 1.5 GiB", withHugeTextChunk(fixtureBytes("rgb8.png")),
         ImageProblem::Corrupt},
        {"64 MiB image broken at its end", bigImageBrokenAtItsEnd(), ImageProblem::Corrupt},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(decodeWithinMemory(c.bytes), testing::ExitedWithCode(0), "");
    }
}

struct SizeCase {
    int width;
    int height;
    bool accepted;
};

TEST(DecodePngLimits, SidesUpToMaxImageSideAreAccepted) {
    const SizeCase cases[] = {
        {MAX_IMAGE_SIDE, 1, true},
        {1, MAX_IMAGE_SIDE, true},
        {MAX_IMAGE_SIDE + 1, 1, false},
        {1, MAX_IMAGE_SIDE + 1, false},
    };
    const std::string path = tempPath("side.png");
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Bitmap image{c.width, c.height, 1, Bytes(static_cast<size_t>(c.width) * c.height, 7)};
        ASSERT_TRUE(writePngFile(path, image));
        std::optional<Bitmap> decoded = decodeImageFile(path).bitmap;
        EXPECT_EQ(decoded.has_value(), c.accepted);
        if (decoded && c.accepted) {
            EXPECT_EQ(decoded->pixels, image.pixels);
        }
    }
    std::remove(path.c_str());
}

// 64 MiB of samples: decoded once to prove the data whole, then into the bitmap.
TEST(DecodePngLimits, LargeImagesDecodeExactly) {
    Bitmap image{4096, 4096, 4, {}};
    image.pixels.resize(size_t{4096} * 4096 * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<unsigned char>(i * 53 / 7);
    const std::string path = tempPath("large.png");
    ASSERT_TRUE(writePngFile(path, image));
    const std::optional<Bitmap> decoded = decodeImageFile(path).bitmap;
    std::remove(path.c_str());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->pixels == image.pixels);
}

// --- Writing.

TEST(WritePngFile, RoundTripsEverySampleCount) {
    const std::string path = tempPath("round_trip.png");
    for (int samples = 1; samples <= 4; ++samples) {
        SCOPED_TRACE(samples);
        Bitmap image{5, 3, samples, {}};
        for (int i = 0; i < 5 * 3 * samples; ++i)
            image.pixels.push_back(static_cast<unsigned char>(i * 37 + samples));
        ASSERT_TRUE(writePngFile(path, image));
        std::optional<Bitmap> decoded = decodeImageFile(path).bitmap;
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, 5);
        EXPECT_EQ(decoded->height, 3);
        EXPECT_EQ(decoded->samplesPerPixel, samples);
        EXPECT_EQ(decoded->pixels, image.pixels);
    }
    std::remove(path.c_str());
}

// The chunk types of a PNG file, in order.
std::vector<std::string> chunkTypes(const std::string &png) {
    std::vector<std::string> types;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<unsigned char>(png[at + i]);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + std::size_t{length};
    }
    return types;
}

// Only the image's own chunks are written: nothing that changes with the
// time or the machine (tIME, text), so the same bitmap gives the same bytes.
TEST(WritePngFile, SameBitmapGivesSameBytes) {
    const Bitmap image{4, 4, 3, Bytes(48, 200)};
    const std::string first = tempPath("first.png"), second = tempPath("second.png");
    ASSERT_TRUE(writePngFile(first, image));
    ASSERT_TRUE(writePngFile(second, image));
    const std::optional<std::string> written = readRegularFile(first, MAX_IMAGE_FILE_BYTES);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(chunkTypes(*written), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(written, readRegularFile(second, MAX_IMAGE_FILE_BYTES));
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(WritePngFile, FailsWithoutWritingOnBadInput) {
    struct Case {
        const char *what;
        std::string path;
        Bitmap bitmap;
    };
    const std::string path = tempPath("bad.png");
    const Case cases[] = {
        {"folder missing", PNG_FIXTURES + "no_such_folder/out.png", {2, 2, 1, Bytes(4)}},
        {"too few pixels", path, {2, 2, 3, Bytes(11)}},
        {"five samples", path, {2, 2, 5, Bytes(20)}},
        {"zero width", path, {0, 2, 1, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(writePngFile(c.path, c.bitmap));
        EXPECT_FALSE(readRegularFile(c.path, MAX_IMAGE_FILE_BYTES).has_value());
    }
}

} // namespace
