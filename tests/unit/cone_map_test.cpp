// The cone map: what a cone promises a ray that steps to its side, the
// widest cone where nothing can be passed, the byte that holds a ratio, and
// the texture levels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/cone_map.h"
#include "assets/cone_texture.h"
#include "assets/height_scale.h"
#include "assets/normal_map.h"

namespace {

constexpr int SIDE = 32;

struct Field {
    std::string name;
    std::vector<unsigned char> heights; // SIDE x SIDE, repeating
};

Field fieldOf(const std::string &name, const std::function<int(int x, int y)> &height) {
    Field field{name, std::vector<unsigned char>(SIDE * SIDE)};
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            field.heights[y * SIDE + x] = static_cast<unsigned char>(height(x, y));
    return field;
}

// Fields with what cones must respect: walls and plateaus at the full height,
// a thin ridge, slopes, and rough noise.
std::vector<Field> fields() {
    unsigned int seed = 12345;
    std::vector<unsigned char> noise(SIDE * SIDE);
    for (unsigned char &level : noise) {
        seed = seed * 1103515245u + 12345u;
        level = static_cast<unsigned char>(seed >> 24);
    }
    return {
        fieldOf("a plateau at the full height",
                [](int x, int y) { return x >= 8 && x < 20 && y >= 10 && y < 16 ? 255 : 0; }),
        fieldOf("a thin ridge", [](int x, int) { return x == 16 ? 200 : 40; }),
        fieldOf("waves",
                [](int x, int y) {
                    return static_cast<int>(127.5 + 127.0 * std::sin(x * 2 * M_PI / SIDE) *
                                                        std::cos(y * 4 * M_PI / SIDE));
                }),
        fieldOf("noise", [&](int x, int y) { return noise[y * SIDE + x]; }),
    };
}

// The height at texel coordinates (x, y), filtered as the GL filters:
// bilinear between texel centres, repeating.
double filtered(const Field &field, double x, double y) {
    x -= 0.5;
    y -= 0.5;
    const double left = std::floor(x), bottom = std::floor(y);
    const auto at = [&](double column, double row) {
        const int c = static_cast<int>(column - SIDE * std::floor(column / SIDE));
        const int r = static_cast<int>(row - SIDE * std::floor(row / SIDE));
        return field.heights[r * SIDE + c] / 255.0;
    };
    const double fx = x - left, fy = y - bottom;
    return (at(left, bottom) * (1 - fx) + at(left + 1, bottom) * fx) * (1 - fy) +
           (at(left, bottom + 1) * (1 - fx) + at(left + 1, bottom + 1) * fx) * fy;
}

// From a point above each texel's apex, rays going down in every direction
// and at shallow and steep slopes step to the side of the texel's cone (as the
// byte the texture holds gives it). Along each step, once a ray is inside the
// surface it never comes out again: the march may halve any step that ends
// inside. Sub-texel rounding is allowed a level of height.
TEST(ConeMap, AStepToTheConesSideNeverLeavesTheSurfaceOnceInside) {
    constexpr double TOLERANCE = 1.0 / 255.0;
    for (const Field &field : fields()) {
        SCOPED_TRACE(field.name);
        const std::vector<float> ratios = computeConeRatios(field.heights.data(), SIDE, SIDE);
        int violations = 0;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const double apex = field.heights[y * SIDE + x] / 255.0;
                // Texels per unit of height across.
                const double cone = decodeConeRatio(encodeConeRatio(ratios[y * SIDE + x])) * SIDE;
                for (const double start : {apex + 0.05, (apex + 1.0) / 2.0, 1.0}) {
                    for (int direction = 0; direction < 16; ++direction) {
                        const double angle = direction * 2.0 * M_PI / 16.0 + 0.1;
                        for (const double speed : {2.0, 20.0, 200.0}) { // texels per unit
                            // Down by (start - apex) x cone / (cone + speed).
                            const double drop = (start - apex) * cone / (cone + speed);
                            bool inside = false;
                            for (int i = 0; i <= 100; ++i) {
                                const double z = start - drop * i / 100.0;
                                const double across = speed * (start - z);
                                const double surface =
                                    filtered(field, x + 0.5 + across * std::cos(angle),
                                             y + 0.5 + across * std::sin(angle));
                                if (z < surface - TOLERANCE)
                                    inside = true;
                                else if (inside && z > surface + TOLERANCE) {
                                    if (violations < 3)
                                        printf("%s: S (%d,%d) apex %.3f cone %.2f start %.3f angle "
                                               "%.2f speed %.0f: out at i %d z %.3f across %.2f\n",
                                               field.name.c_str(), x, y, apex, cone, start, angle,
                                               speed, i, z, across);
                                    ++violations;
                                    break;
                                }
                            }
                        }
                    }
                }
            }
        }
        EXPECT_EQ(violations, 0);
    }
}

// Where nothing rises above a texel, or what rises never falls away again
// (a ray that goes in stays in), the cone is the widest; a pillar that a ray
// could pass through narrows it to the pillar's distance over its rise.
TEST(ConeMap, ConesNarrowOnlyForWhatARayCouldPassThrough) {
    const Field flat = fieldOf("flat", [](int, int) { return 90; });
    for (const float ratio : computeConeRatios(flat.heights.data(), SIDE, SIDE))
        EXPECT_FLOAT_EQ(ratio, static_cast<float>(MOST_CONE_RATIO));

    // Half the tile at the full height: rays that go in stay in.
    const Field wall = fieldOf("wall", [](int x, int) { return x >= SIDE / 2 ? 255 : 0; });
    const std::vector<float> wallRatios = computeConeRatios(wall.heights.data(), SIDE, SIDE);
    EXPECT_FLOAT_EQ(wallRatios[5 * SIDE + 20], static_cast<float>(MOST_CONE_RATIO)) << "on top";
    EXPECT_FLOAT_EQ(wallRatios[5 * SIDE + 14], static_cast<float>(MOST_CONE_RATIO))
        << "two texels before the wall";

    // One texel at the full height on a floor at 0, two texels from (10, 10).
    const Field pillar =
        fieldOf("pillar", [](int x, int y) { return x == 12 && y == 10 ? 255 : 0; });
    const std::vector<float> pillarRatios = computeConeRatios(pillar.heights.data(), SIDE, SIDE);
    EXPECT_FLOAT_EQ(pillarRatios[10 * SIDE + 10], 2.0f / SIDE);
}

// The byte holds the square root of a ratio's share of the widest, rounded
// down: the cone read back is never wider, and each byte's ratio comes back
// as the same byte.
TEST(ConeMap, TheByteNeverWidensACone) {
    EXPECT_EQ(encodeConeRatio(0.0f), 0);
    EXPECT_EQ(encodeConeRatio(static_cast<float>(MOST_CONE_RATIO)), 255);
    EXPECT_EQ(encodeConeRatio(static_cast<float>(2 * MOST_CONE_RATIO)), 255);
    EXPECT_FLOAT_EQ(decodeConeRatio(255), static_cast<float>(MOST_CONE_RATIO));
    for (int code = 0; code < 256; ++code) {
        const float ratio = decodeConeRatio(static_cast<unsigned char>(code));
        EXPECT_EQ(encodeConeRatio(ratio), code);
        if (code > 0) {
            EXPECT_GT(ratio, decodeConeRatio(static_cast<unsigned char>(code - 1)));
        }
    }
    for (const float ratio : {1e-5f, 3e-4f, 0.01f, 0.07f, 0.1249f})
        EXPECT_LE(decodeConeRatio(encodeConeRatio(ratio)), ratio);
}

// Every level down to 1 x 1 (an odd side halves rounding down); level 0's
// heights are the normal map's alpha, each smaller level's the rounded means
// of 2 x 2 of the level above; each texel has its cone byte beside it.
TEST(ConeMap, LevelsHaveTheHeightsOfTheNormalMapAndTheirMeans) {
    HeightField field{6, 3, {}};
    for (int i = 0; i < 18; ++i)
        field.heights.push_back(static_cast<std::uint16_t>(i * 3641 + 1));
    const std::optional<std::vector<Bitmap>> levels = buildConeLevels(field);
    ASSERT_TRUE(levels);
    const int sizes[][2] = {{6, 3}, {3, 1}, {1, 1}};
    ASSERT_EQ(levels->size(), 3u);
    for (std::size_t level = 0; level < levels->size(); ++level) {
        EXPECT_EQ((*levels)[level].width, sizes[level][0]);
        EXPECT_EQ((*levels)[level].height, sizes[level][1]);
        EXPECT_EQ((*levels)[level].samplesPerPixel, 2);
    }
    const std::vector<unsigned char> normalMap =
        computeNormalMapTexels(field.heights.data(), 1, 6, 3, BUILT_IN_HEIGHT_SCALE);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ((*levels)[0].pixels[2 * i + 1], normalMap[4 * i + 3]) << "texel " << i;
    const auto height = [&](std::size_t level, int x, int y) {
        return (*levels)[level].pixels[2 * (y * (*levels)[level].width + x) + 1];
    };
    // Level 1's first texel from level 0's texels (0,0), (1,0), (0,1), (1,1).
    EXPECT_EQ(height(1, 0, 0),
              (height(0, 0, 0) + height(0, 1, 0) + height(0, 0, 1) + height(0, 1, 1) + 2) / 4);
    EXPECT_EQ(height(2, 0, 0),
              (height(1, 0, 0) + height(1, 1, 0) + height(1, 0, 0) + height(1, 1, 0) + 2) / 4);
}

// Beyond CONE_SEARCH_PIXELS the search reaches as many texels fewer as the
// image has more along a side.
TEST(ConeMap, LargeImagesSearchFewerTexels) {
    EXPECT_DOUBLE_EQ(coneReach(512, 512), MOST_CONE_RATIO);
    EXPECT_DOUBLE_EQ(coneReach(64, 32), MOST_CONE_RATIO);
    EXPECT_DOUBLE_EQ(coneReach(2048, 2048) * 2048, MOST_CONE_RATIO * 512 / 4.0);
}

} // namespace
