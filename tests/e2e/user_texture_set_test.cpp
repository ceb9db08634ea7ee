// End-to-end: the viewer started with a texture set of the user's files shows
// it first, with its colours and its relief, and "t" goes on to brick; a file
// that cannot be loaded is logged by its path and the viewer draws on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/viewer_state.h"
#include "platform/png_write.h"
#include "render/help_text.h"
#include "render/rows.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/overlay_text.h"
#include "tests/e2e/still_viewer.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Neither side a power of two.
constexpr int IMAGE_WIDTH = 45;
constexpr int IMAGE_HEIGHT = 30;
const unsigned char RED[] = {220, 30, 30};
const unsigned char GREEN[] = {30, 220, 30};

// The top half of the image red, the bottom half green.
Bitmap halvesColour() {
    Bitmap image{IMAGE_WIDTH, IMAGE_HEIGHT, 3, {}};
    for (int row = 0; row < IMAGE_HEIGHT; ++row)
        for (int column = 0; column < IMAGE_WIDTH; ++column)
            for (int sample = 0; sample < 3; ++sample)
                image.pixels.push_back(row < IMAGE_HEIGHT / 2 ? RED[sample] : GREEN[sample]);
    return image;
}

// Flat but for a steep ridge down the middle column.
Bitmap ridgeHeights() {
    Bitmap image{IMAGE_WIDTH, IMAGE_HEIGHT, 1, {}};
    for (int row = 0; row < IMAGE_HEIGHT; ++row)
        for (int column = 0; column < IMAGE_WIDTH; ++column)
            image.pixels.push_back(static_cast<unsigned char>(
                std::max(0, 250 - 40 * std::abs(column - IMAGE_WIDTH / 2))));
    return image;
}

// The window pixels of a rectangle of the scene in the plane z = 0 at the
// start view: the camera 8 units away, a 45-degree field of view.
Region sceneRegion(double left, double bottom, double right, double top) {
    const double pixelsPerUnit = (WINDOW_HEIGHT / 2.0) / (8.0 * std::tan(22.5 * M_PI / 180.0));
    const auto x = [&](double sceneX) {
        return static_cast<int>(std::lround(WINDOW_WIDTH / 2.0 + sceneX * pixelsPerUnit));
    };
    const auto y = [&](double sceneY) {
        return static_cast<int>(std::lround(WINDOW_HEIGHT / 2.0 - sceneY * pixelsPerUnit));
    };
    return {x(left), y(top), x(right) - x(left), y(bottom) - y(top)};
}

// The panel of a row (3 units wide, 1 high, its right edge at x = 0), a
// little inside its edges, from fraction `from` to `to` of its height.
Region panel(const Row &row, double from = 0.0, double to = 1.0) {
    constexpr double INSET = 0.05;
    const double bottom = row.offsetY - 0.5;
    return sceneRegion(-3.0 + INSET, bottom + std::max(from, INSET), -INSET,
                       bottom + std::min(to, 1.0 - INSET));
}

double meanSample(const Bitmap &capture, const Region &region, int sample) {
    double sum = 0.0;
    for (int y = region.y; y < region.y + region.height; ++y)
        for (int x = region.x; x < region.x + region.width; ++x)
            sum += capture.pixels[(static_cast<std::size_t>(y) * capture.width + x) *
                                      capture.samplesPerPixel +
                                  sample];
    return sum / (region.width * region.height);
}

// The largest change of brightness (red + green + blue, averaged down each
// column of region) between columns a few pixels apart: a ridge whose
// flanks face different ways makes a steep one, a flat surface none.
double steepestStep(const Bitmap &capture, const Region &region) {
    std::vector<double> columns;
    for (int x = region.x; x < region.x + region.width; ++x) {
        const Region column{x, region.y, 1, region.height};
        columns.push_back(meanSample(capture, column, 0) + meanSample(capture, column, 1) +
                          meanSample(capture, column, 2));
    }
    constexpr std::size_t APART = 6;
    double steepest = 0.0;
    for (std::size_t i = 0; i + APART < columns.size(); ++i)
        steepest = std::max(steepest, std::abs(columns[i + APART] - columns[i]));
    return steepest;
}

class UserTextureSet : public StillViewer {
  protected:
    void SetUp() override {
        ASSERT_TRUE(writePngFile(session.tempDir() + "/stone.png", halvesColour()));
        ASSERT_TRUE(writePngFile(session.tempDir() + "/stone_height.png", ridgeHeights()));
        startStill({"stone.png", "stone_height.png"});
    }
};

// The image's top row is at t = 0, the panel's bottom edge: the red half
// shows below the green one. The ridge, repeated three times across the
// panel, lights one flank and shades the other in the bump-mapping row;
// the texture-mapping row above has no relief.
TEST_F(UserTextureSet, IsShownFirstWithItsColoursAndItsRidgeLitInRowTwo) {
    const Row &textureMapping = ROWS[0];
    const Row &bumpMapping = ROWS[1];
    const Region lower = panel(bumpMapping, 0.0, 0.45);
    const Region upper = panel(bumpMapping, 0.55, 1.0);
    EXPECT_GT(meanSample(still, lower, 0), 2.0 * meanSample(still, lower, 1)) << "red below";
    EXPECT_GT(meanSample(still, upper, 1), 2.0 * meanSample(still, upper, 0)) << "green above";

    const double ridge = steepestStep(still, panel(bumpMapping));
    const double flat = steepestStep(still, panel(textureMapping));
    EXPECT_GT(ridge, 60.0);
    EXPECT_LT(flat, 20.0);
    if (HasFailure())
        session.saveImage(still, "user_set");
}

TEST_F(UserTextureSet, TStepsOnToBrickAndAroundAllFour) {
    ViewerState state;
    ::UserTextureSet set;
    set.name = "stone";
    addUserTextureSet(state, set);
    state.settings.animateLights = 0;
    state.settings.showHelp = 1;
    const std::vector<std::string> lines = helpOverlayLines(state);
    const int line = lineStarting(lines, "  texture set ");
    OverlayReader reader;
    ASSERT_TRUE(session.pressKey("h"));
    ASSERT_TRUE(session.waitFor([&](const Bitmap &capture) {
        return acceptSteadyLines(reader, capture, lines);
    })) << "the overlay never named the user's set";

    for (int expected : {0, 1, 2, USER_TEXTURE_SET}) {
        state.settings.textureSet = expected;
        const std::string text = helpOverlayLines(state)[line];
        SCOPED_TRACE(text);
        ASSERT_TRUE(session.pressKey("t"));
        EXPECT_TRUE(session.waitFor(
            [&](const Bitmap &capture) { return reader.accept(capture, line, text); }));
    }
    ASSERT_TRUE(session.pressKey("h"));
    expectBackToStill("four steps of \"t\"");
}

// A missing path with a line feed in it must not forge a second log line:
// every line the viewer writes is a whole log line.
TEST(UserTextureSetFiles, ThatCannotBeLoadedAreLoggedByTheirPathsAndTheViewerDraws) {
    Session session;
    ASSERT_TRUE(writePngFile(session.tempDir() + "/height.png", ridgeHeights()));
    std::ofstream(session.tempDir() + "/grain.png") << "not a PNG";
    session.startViewer({}, {"bad\nx.png", "height.png", "grain.png"});
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    session.expectDrawingAndAnimating();
    EXPECT_EQ(logMessages(session.standardError()),
              (std::vector<std::string>{"Error loading bad\\nx.png texture",
                                        "Error loading grain.png texture"}))
        << session.standardError();
}

} // namespace
} // namespace e2e
