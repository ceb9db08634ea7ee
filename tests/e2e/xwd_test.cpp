// The xwd decoder that window captures go through, on hand-made dumps.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/e2e/xwd.h"

namespace e2e {
namespace {

struct DumpLayout {
    const char *name;
    std::uint32_t byteOrder; // 0 least significant byte first, 1 most
    std::uint32_t bitsPerPixel;
    std::uint32_t redMask, greenMask, blueMask;
    std::uint32_t colourCount; // table entries between the header and the pixels
};

constexpr std::uint32_t HEADER_SIZE = 100 + 8; // with an 8-byte window name
constexpr std::uint32_t WIDTH = 3;
constexpr std::uint32_t HEIGHT = 2;
constexpr std::uint32_t ROW_PADDING = 4;

// Red, green and blue of each pixel, row by row.
const unsigned char PICTURE[HEIGHT][WIDTH][3] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
    {{1, 2, 3}, {128, 64, 32}, {255, 255, 255}},
};

void putBigEndian(std::string &dump, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        dump.push_back(static_cast<char>(value >> shift & 0xff));
    }
}

std::uint32_t place(unsigned char sample, std::uint32_t mask) {
    int shift = 0;
    while ((mask >> shift & 1u) == 0) {
        ++shift;
    }
    return std::uint32_t{sample} << shift;
}

// A dump as xwd writes it: header words big-endian, pixels in byteOrder.
std::string makeDump(const DumpLayout &layout) {
    const std::uint32_t pixelSize = layout.bitsPerPixel / 8;
    const std::uint32_t bytesPerLine = WIDTH * pixelSize + ROW_PADDING;
    const std::uint32_t header[25] = {HEADER_SIZE,
                                      7,
                                      2,
                                      24,
                                      WIDTH,
                                      HEIGHT,
                                      0,
                                      layout.byteOrder,
                                      32,
                                      layout.byteOrder,
                                      32,
                                      layout.bitsPerPixel,
                                      bytesPerLine,
                                      4,
                                      layout.redMask,
                                      layout.greenMask,
                                      layout.blueMask,
                                      8,
                                      256,
                                      layout.colourCount,
                                      WIDTH,
                                      HEIGHT,
                                      0,
                                      0,
                                      0};
    std::string dump;
    for (std::uint32_t word : header) {
        putBigEndian(dump, word);
    }
    dump.append("window\0\0", 8);
    dump.append(layout.colourCount * 12, '\x55');
    for (std::uint32_t y = 0; y < HEIGHT; ++y) {
        for (std::uint32_t x = 0; x < WIDTH; ++x) {
            const unsigned char *rgb = PICTURE[y][x];
            const std::uint32_t pixel = place(rgb[0], layout.redMask) |
                                        place(rgb[1], layout.greenMask) |
                                        place(rgb[2], layout.blueMask);
            for (std::uint32_t i = 0; i < pixelSize; ++i) {
                const std::uint32_t byte = layout.byteOrder == 1 ? pixelSize - 1 - i : i;
                dump.push_back(static_cast<char>(pixel >> (8 * byte) & 0xff));
            }
        }
        dump.append(ROW_PADDING, '\x77');
    }
    return dump;
}

void PrintTo(const DumpLayout &layout, std::ostream *out) {
    *out << layout.name;
}

class XwdLayouts : public ::testing::TestWithParam<DumpLayout> {};

TEST_P(XwdLayouts, DecodesEveryPixelToRgb) {
    const std::optional<Bitmap> bitmap = decodeXwd(makeDump(GetParam()));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->width, static_cast<int>(WIDTH));
    ASSERT_EQ(bitmap->height, static_cast<int>(HEIGHT));
    ASSERT_EQ(bitmap->samplesPerPixel, 3);
    const std::vector<unsigned char> expected(&PICTURE[0][0][0],
                                              &PICTURE[0][0][0] + sizeof PICTURE);
    EXPECT_EQ(bitmap->pixels, expected);
}

const DumpLayout LAYOUTS[] = {
    {"Lsb32", 0, 32, 0xff0000, 0x00ff00, 0x0000ff, 0},
    {"Msb32", 1, 32, 0xff0000, 0x00ff00, 0x0000ff, 0},
    {"Lsb24", 0, 24, 0xff0000, 0x00ff00, 0x0000ff, 0},
    {"BgrMasks", 0, 32, 0x0000ff, 0x00ff00, 0xff0000, 0},
    {"ColourTable", 0, 32, 0xff0000, 0x00ff00, 0x0000ff, 256},
};

INSTANTIATE_TEST_SUITE_P(Xwd, XwdLayouts, ::testing::ValuesIn(LAYOUTS),
                         [](const ::testing::TestParamInfo<DumpLayout> &info) {
                             return std::string(info.param.name);
                         });

TEST(Xwd, RefusesShortAndUnsupportedDumps) {
    const DumpLayout layout = LAYOUTS[0];
    std::string truncated = makeDump(layout);
    truncated.pop_back();
    EXPECT_FALSE(decodeXwd(truncated));
    EXPECT_FALSE(decodeXwd(makeDump({"Bits16", 0, 16, 0xf800, 0x07e0, 0x001f, 0})));
    EXPECT_FALSE(decodeXwd(""));
}

} // namespace
} // namespace e2e
