// The nine material images: reproduced by the generator, seamless, and in the expected format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/texture_sets.h"
#include "platform/image_decode.h"

namespace {

struct ImageCase {
    const char *name;
    int samples;
    TextureRole role;
};

// The images of the texture set table: colour images in RGB, detail and
// height images in grey.
std::vector<ImageCase> imageCases() {
    std::vector<ImageCase> cases;
    for (const TextureSet &set : TEXTURE_SETS)
        for (int role = 0; role < TEXTURE_ROLE_COUNT; ++role)
            cases.push_back({set.images[role].name, role == TEXTURE_COLOUR ? 3 : 1,
                             static_cast<TextureRole>(role)});
    return cases;
}

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ImageCase &image, std::ostream *os) {
    *os << image.name;
}

std::string committedPath(const char *name) {
    return std::string(SOURCE_DIR) + "/resources/" + name + ".png";
}

Bitmap loadCommitted(const char *name) {
    DecodedImage image = decodeImageFile(committedPath(name));
    if (!image.bitmap) {
        ADD_FAILURE() << "cannot decode " << committedPath(name);
        return {};
    }
    return std::move(*image.bitmap);
}

int sampleAt(const Bitmap &b, int row, int column, int sample) {
    return b
        .pixels[(static_cast<std::size_t>(row) * b.width + column) * b.samplesPerPixel + sample];
}

// Mean absolute sample difference between pixel pairs (r0, c0) and
// (r0 + dr, c0 + dc), over the given rows and columns.
double meanDifference(const Bitmap &b, int rowBegin, int rowEnd, int columnBegin, int columnEnd,
                      int dr, int dc) {
    double sum = 0.0;
    long count = 0;
    for (int row = rowBegin; row < rowEnd; ++row) {
        for (int column = columnBegin; column < columnEnd; ++column) {
            for (int s = 0; s < b.samplesPerPixel; ++s) {
                const int other = sampleAt(b, (row + dr) % b.height, (column + dc) % b.width, s);
                sum += std::abs(sampleAt(b, row, column, s) - other);
                ++count;
            }
        }
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

class TextureImage : public testing::TestWithParam<ImageCase> {};

std::string caseName(const testing::TestParamInfo<ImageCase> &info) {
    return info.param.name;
}

TEST_P(TextureImage, HasTheExpectedFormat) {
    const ImageCase &image = GetParam();
    const Bitmap bitmap = loadCommitted(image.name);
    ASSERT_EQ(bitmap.width, 512);
    ASSERT_EQ(bitmap.height, 512);
    ASSERT_EQ(bitmap.samplesPerPixel, image.samples);
    const auto [low, high] = std::minmax_element(bitmap.pixels.begin(), bitmap.pixels.end());
    if (image.role == TEXTURE_HEIGHT) {
        EXPECT_EQ(*low, 0);
        EXPECT_EQ(*high, 255);
    }
    if (image.role == TEXTURE_DETAIL) {
        // Centred on 128 so that "detail - 0.5" keeps the brightness, with a
        // visible but modest spread.
        double sum = 0.0;
        double squares = 0.0;
        for (unsigned char v : bitmap.pixels) {
            sum += v;
            squares += static_cast<double>(v) * v;
        }
        const double count = static_cast<double>(bitmap.pixels.size());
        const double mean = sum / count;
        const double deviation = std::sqrt(squares / count - mean * mean);
        EXPECT_NEAR(mean, 128.0, 1.0);
        EXPECT_GT(deviation, 4.0);
        EXPECT_LT(deviation, 20.0);
    }
}

// The textures repeat: stepping across the tile border must look like any
// step between neighbouring pixels inside the image.
TEST_P(TextureImage, TilesWithoutASeam) {
    const Bitmap bitmap = loadCommitted(GetParam().name);
    ASSERT_GT(bitmap.width, 1);
    ASSERT_GT(bitmap.height, 1);
    const int w = bitmap.width;
    const int h = bitmap.height;
    const struct {
        const char *border;
        double across;
        double interior;
    } borders[] = {
        {"left/right", meanDifference(bitmap, 0, h, w - 1, w, 0, 1),
         meanDifference(bitmap, 0, h, 0, w - 1, 0, 1)},
        {"top/bottom", meanDifference(bitmap, h - 1, h, 0, w, 1, 0),
         meanDifference(bitmap, 0, h - 1, 0, w, 1, 0)},
    };
    for (const auto &b : borders) {
        EXPECT_LE(b.across, 1.5 * b.interior + 1.0)
            << b.border << " border: mean step " << b.across << " against " << b.interior
            << " between interior neighbours";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, TextureImage, testing::ValuesIn(imageCases()), caseName);

// The committed images are exactly what the generator writes, so they can be
// regenerated rather than edited by hand.
TEST(TextureGenerator, ReproducesTheCommittedImages) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("generated-textures-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string command =
        std::string("\"") + TEXTURE_GENERATOR + "\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const ImageCase &image : imageCases()) {
        SCOPED_TRACE(image.name);
        const std::optional<Bitmap> generated =
            decodeImageFile((folder / (std::string(image.name) + ".png")).string()).bitmap;
        ASSERT_TRUE(generated.has_value());
        const Bitmap committed = loadCommitted(image.name);
        ASSERT_EQ(generated->width, committed.width);
        ASSERT_EQ(generated->height, committed.height);
        ASSERT_EQ(generated->samplesPerPixel, committed.samplesPerPixel);
        const auto mismatch = std::mismatch(generated->pixels.begin(), generated->pixels.end(),
                                            committed.pixels.begin());
        if (mismatch.first != generated->pixels.end()) {
            const auto offset = mismatch.first - generated->pixels.begin();
            const auto differing = std::inner_product(
                generated->pixels.begin(), generated->pixels.end(), committed.pixels.begin(), 0L,
                std::plus<>(), [](unsigned char a, unsigned char b) { return a != b ? 1L : 0L; });
            const auto pixel = offset / committed.samplesPerPixel;
            ADD_FAILURE() << differing << " samples differ; first at row "
                          << pixel / committed.width << ", column " << pixel % committed.width
                          << ": generated " << int(*mismatch.first) << ", committed "
                          << int(*mismatch.second);
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
