// Height scales from the command line: what is taken, and what is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "assets/height_scale.h"

namespace {

TEST(HeightScale, PlainPositiveNumbersUpToTheLimitAreTaken) {
    const struct {
        const char *text;
        std::optional<float> scale;
    } cases[] = {
        {"8", 8.0f},
        {"2.5", 2.5f},
        {".5", 0.5f},
        {"1e2", 100.0f},
        {"1000", 1000.0f},
        {"0.001", 0.001f},
        // Refused: not above 0, above the limit, not finite, not wholly a number.
        {"0", std::nullopt},
        {"0.0", std::nullopt},
        {"1e-50", std::nullopt}, // 0 as a float
        {"-1", std::nullopt},
        {"+8", std::nullopt},
        {"1000.1", std::nullopt},
        {"1e300", std::nullopt},
        {"1e999", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {" 8", std::nullopt},
        {"8 ", std::nullopt},
        {"8x", std::nullopt},
        {"", std::nullopt},
        {"eight", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(parseHeightScale(c.text), c.scale);
    }
}

TEST(HeightScale, TheRefusalNamesTheTextAndTheRange) {
    EXPECT_EQ(badHeightScaleMessage("-1"),
              "height scale '-1' is not a number above 0 and at most 1000");
}

} // namespace
