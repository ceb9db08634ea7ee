// Normal-map texels: encoding, wrap-around, strides and the height in alpha.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "assets/normal_map.h"

namespace {

using Texel = std::array<int, 4>;

Texel texelAt(const std::vector<unsigned char> &texels, int width, int row, int column) {
    const unsigned char *t = &texels[(row * width + column) * 4];
    return {t[0], t[1], t[2], t[3]};
}

TEST(NormalMap, FlatImageGivesStraightUpNormals) {
    const std::vector<unsigned char> flat(5 * 3, 77);
    const std::vector<unsigned char> texels = computeNormalMapTexels(flat.data(), 1, 5, 3, 8.0f);
    ASSERT_EQ(texels.size(), 5u * 3u * 4u);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(texelAt(texels, 5, row, column), (Texel{128, 128, 255, 77}));
}

// A 3x3 image whose centre pixel sees the given differences across it:
// dx = right - left, dy = below - above.
TEST(NormalMap, EncodesSlopesWithHeightScaleEight) {
    const struct {
        int left, right, above, below;
        Texel expected;
    } cases[] = {
        {0, 2, 0, 0, {124, 128, 254, 0}},     {2, 0, 0, 0, {131, 128, 254, 0}},
        {0, 255, 0, 0, {4, 128, 158, 0}},     {0, 255, 0, 255, {39, 39, 150, 0}},
        {255, 0, 255, 0, {216, 216, 150, 0}}, {0, 0, 0, 2, {128, 124, 254, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dx " << c.right - c.left << ", dy " << c.below - c.above);
        const unsigned char image[9] = {
            0, static_cast<unsigned char>(c.above), 0, static_cast<unsigned char>(c.left),
            0, static_cast<unsigned char>(c.right), 0, static_cast<unsigned char>(c.below),
            0,
        };
        const std::vector<unsigned char> texels = computeNormalMapTexels(image, 1, 3, 3, 8.0f);
        EXPECT_EQ(texelAt(texels, 3, 1, 1), c.expected);
    }
}

TEST(NormalMap, NeighboursWrapAroundTheEdges) {
    // One step per column: the edge columns see each other across the wrap.
    const int width = 8;
    std::vector<unsigned char> ramp(width * 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < width; ++column)
            ramp[row * width + column] = static_cast<unsigned char>(column * 30);
    const std::vector<unsigned char> texels =
        computeNormalMapTexels(ramp.data(), 1, width, 2, 8.0f);

    // Column 0: dx = 30 - 210 = -180; column 7: dx = 0 - 180; interior: dx = 60.
    const std::vector<unsigned char> steepFall =
        computeNormalMapTexels(std::vector<unsigned char>{210, 0, 30}.data(), 1, 3, 1, 8.0f);
    EXPECT_EQ(texelAt(texels, width, 0, 0)[0], texelAt(steepFall, 3, 0, 1)[0]);
    EXPECT_GT(texelAt(texels, width, 0, 0)[0], 128);
    EXPECT_GT(texelAt(texels, width, 1, width - 1)[0], 128);
    EXPECT_LT(texelAt(texels, width, 0, 3)[0], 128);
    // The rows wrap too: two identical rows have no slope in y.
    EXPECT_EQ(texelAt(texels, width, 0, 3)[1], 128);
}

TEST(NormalMap, SinglePixelDirectionsHaveNoSlope) {
    const unsigned char column[4] = {0, 100, 200, 50}; // 1 wide, 4 high
    const std::vector<unsigned char> tall = computeNormalMapTexels(column, 1, 1, 4, 8.0f);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(texelAt(tall, 1, row, 0)[0], 128) << row;
        EXPECT_EQ(texelAt(tall, 1, row, 0)[3], column[row]);
    }
    const std::vector<unsigned char> wide = computeNormalMapTexels(column, 1, 4, 1, 8.0f);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(texelAt(wide, 4, 0, j)[1], 128) << j;
    }
    const std::vector<unsigned char> single = computeNormalMapTexels(column, 1, 1, 1, 8.0f);
    EXPECT_EQ(texelAt(single, 1, 0, 0), (Texel{128, 128, 255, 0}));
}

TEST(NormalMap, OnlyTheFirstSampleIsTheHeight) {
    // The same heights at strides 1, 3 and 4, with noise in the other samples.
    const unsigned char heights[6] = {10, 250, 40, 90, 0, 255};
    const std::vector<unsigned char> expected = computeNormalMapTexels(heights, 1, 3, 2, 8.0f);
    for (int stride : {3, 4}) {
        SCOPED_TRACE(stride);
        std::vector<unsigned char> pixels(6 * stride, 0);
        for (int p = 0; p < 6; ++p) {
            pixels[p * stride] = heights[p];
            for (int s = 1; s < stride; ++s)
                pixels[p * stride + s] = static_cast<unsigned char>(37 * p + 91 * s);
        }
        EXPECT_EQ(computeNormalMapTexels(pixels.data(), stride, 3, 2, 8.0f), expected);
    }
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(expected[p * 4 + 3], heights[p]);
}

// The bitmap that start-up uploads holds the texels, 4 samples a pixel: an
// 8-bit image's heights, widened to 16 bits, give its own 8-bit texels.
TEST(NormalMap, BuiltAsAFourSampleBitmap) {
    const Bitmap heights{3, 2, 2, {10, 1, 250, 2, 40, 3, 90, 4, 0, 5, 255, 6}};
    const std::optional<Bitmap> normalMap =
        buildNormalMap(*heightFieldOf(heights, HeightFrom::FirstSample), 8.0f);
    ASSERT_TRUE(normalMap);
    EXPECT_EQ(normalMap->width, 3);
    EXPECT_EQ(normalMap->height, 2);
    EXPECT_EQ(normalMap->samplesPerPixel, 4);
    EXPECT_EQ(normalMap->pixels, computeNormalMapTexels(heights.pixels.data(), 2, 3, 2, 8.0f));
}

// Every difference of two 8-bit levels, at several scales, and every level
// as alpha: the 16-bit samples v x 257 give exactly the 8-bit texels.
TEST(NormalMap, SixteenBitLevelsOfEightBitHeightsGiveTheSameTexels) {
    std::vector<unsigned char> eight;
    std::vector<std::uint16_t> sixteen;
    for (int level = 0; level < 256; ++level) {
        // A row whose neighbours differ by every amount, both ways.
        const int value = (level * 167) % 256;
        eight.push_back(static_cast<unsigned char>(value));
        sixteen.push_back(static_cast<std::uint16_t>(value * 257));
    }
    for (float scale : {8.0f, 2.5f, 0.1f, 1000.0f}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(computeNormalMapTexels(sixteen.data(), 1, 16, 16, scale),
                  computeNormalMapTexels(eight.data(), 1, 16, 16, scale));
        EXPECT_EQ(computeNormalMapTexels(sixteen.data(), 1, 256, 1, scale),
                  computeNormalMapTexels(eight.data(), 1, 256, 1, scale));
    }
}

// A smooth 16-bit ramp along a row, rising 40 16-bit levels a pixel (less
// than one 8-bit level), has one slope all along it; its 8-bit version has
// terraces: flat where two neighbours round to one level, steep at the steps.
TEST(NormalMap, ASixteenBitRampHasOneSlopeWhereItsEightBitVersionHasTerraces) {
    constexpr int WIDTH = 64;
    std::vector<std::uint16_t> ramp;
    std::vector<unsigned char> terraced;
    for (int column = 0; column < WIDTH; ++column) {
        ramp.push_back(static_cast<std::uint16_t>(20000 + 40 * column));
        terraced.push_back(static_cast<unsigned char>((20000 + 40 * column) / 257));
    }
    const float scale = 200.0f;
    const std::vector<unsigned char> smooth =
        computeNormalMapTexels(ramp.data(), 1, WIDTH, 1, scale);
    const std::vector<unsigned char> steps =
        computeNormalMapTexels(terraced.data(), 1, WIDTH, 1, scale);
    std::set<int> smoothReds, terracedReds;
    // The columns away from the ends, whose neighbours wrap around.
    for (int column = 1; column < WIDTH - 1; ++column) {
        smoothReds.insert(smooth[column * 4]);
        terracedReds.insert(steps[column * 4]);
        EXPECT_EQ(smooth[column * 4 + 3], (ramp[column] * 255 + 32767) / 65535) << column;
    }
    EXPECT_EQ(smoothReds.size(), 1u);
    EXPECT_LT(*smoothReds.begin(), 128) << "tilted away from the rise";
    EXPECT_GE(terracedReds.size(), 2u);
}

// A normal map whose buffer cannot be had is no bitmap at all.
TEST(NormalMap, TooLargeToAllocateIsNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process on an allocation this large";
#endif
    // The texel buffer of a 2^30 x 2^30 image (4 EiB) cannot be had; no pixel
    // is read before the allocation fails.
    EXPECT_FALSE(buildNormalMap(HeightField{1 << 30, 1 << 30, {0}}, 8.0f));
}

} // namespace
