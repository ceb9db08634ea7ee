// Reading the frame back for a screenshot: resolved, whole, and harmless to the next frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/window.h"
#include "assets/texture_sets.h"
#include "platform/gl.h"
#include "render/screenshot.h"
#include "tests/gl/viewer_fixture.h"

namespace {

bool grey(const unsigned char *p) {
    return p[0] == p[1] && p[1] == p[2] && p[0] > 40 && p[0] < 215;
}

bool blackOrWhite(const unsigned char *p) {
    const auto pure = [](unsigned char v) { return v <= 5 || v >= 250; };
    return pure(p[0]) && pure(p[1]) && pure(p[2]);
}

// The white stroke labels on black: one sample per pixel reads as white or
// black, the resolved frame has the grey edges the display shows.
TEST(Screenshot, ReadsTheFrameWithItsSamplesAveraged) {
    ensureViewerStarted();
    resetViewerInputs();
    holdLights(1.0f, 2.0f);
    const Bitmap oneSample = drawFrame();
    const std::optional<Bitmap> resolved = readResolvedFrame();
    ASSERT_TRUE(resolved);
    ASSERT_EQ(resolved->width, WINDOW_WIDTH);
    ASSERT_EQ(resolved->height, WINDOW_HEIGHT);
    ASSERT_EQ(resolved->samplesPerPixel, 3);

    int resolvedEdges = 0;
    for (int row = 0; row < WINDOW_HEIGHT; ++row)
        for (int column = 0; column < WINDOW_WIDTH; ++column)
            resolvedEdges +=
                grey(pixel(*resolved, column, row)) && blackOrWhite(pixel(oneSample, column, row));
    EXPECT_GT(resolvedEdges, 500) << saveForInspection(*resolved, "resolved");

    // Away from edges both agree; and the read leaves the next frame as it was.
    EXPECT_TRUE(std::equal(pixel(*resolved, 150, 100), pixel(*resolved, 150, 100) + 3,
                           pixel(oneSample, 150, 100)));
    const Bitmap next = drawFrame();
    EXPECT_EQ(next.pixels, oneSample.pixels);
}

} // namespace
