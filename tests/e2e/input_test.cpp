// End-to-end: keys and mouse drags sent with xdotool reach the viewer and change its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/mouse.h"
#include "platform/image_decode.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/still_viewer.h"

namespace e2e {
namespace {

// Mean column of the lit pixels.
double litCentreX(const Bitmap &bitmap) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const unsigned char *pixel =
                &bitmap.pixels[(static_cast<std::size_t>(y) * bitmap.width + x) *
                               bitmap.samplesPerPixel];
            if (pixel[0] > 0 || pixel[1] > 0 || pixel[2] > 0) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// ImageMagick's import is the reference for the harness's own xwd decoding.
TEST_F(StillViewer, StaysStillWithoutInputAndImportSeesTheSamePicture) {
    const std::optional<Bitmap> again = session.capture();
    ASSERT_TRUE(again);
    EXPECT_EQ(differingPixels(still, *again, WHOLE_WINDOW), 0);

    const std::string path = session.tempDir() + "/import.png";
    ASSERT_TRUE(session.run({"import", "-silent", "-window", session.window(), "png24:" + path}));
    const std::optional<Bitmap> imported = decodeImageFile(path).bitmap;
    ASSERT_TRUE(imported);
    EXPECT_EQ(differingPixels(still, *imported, WHOLE_WINDOW), 0);
}

TEST_F(StillViewer, WireframeKeyOutlinesTheRowsAndTogglesBack) {
    ASSERT_TRUE(session.pressKey("w"));
    const std::optional<Bitmap> wireframe = session.waitForChange(still, SAMPLE_ROWS);
    ASSERT_TRUE(wireframe) << "\"w\" did not change the rows";
    EXPECT_TRUE(outlined(*wireframe, filledRowPixels));

    ASSERT_TRUE(session.pressKey("w"));
    expectBackToStill("a second \"w\"");
}

struct KeyCase {
    const char *key;
    std::vector<const char *> undo; // keys that bring the first picture back
};

// Each command key changes the rows, and its counterpart undoes it exactly.
TEST_F(StillViewer, CommandKeysChangeTheRowsAndTheirCounterpartsRestoreThem) {
    const KeyCase cases[] = {
        {"t", {"t", "t"}},   // three texture sets
        {"d", {"d"}},        // detail texture on and off
        {"plus", {"minus"}}, // one parallax step and back
        {"minus", {"plus"}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(session.pressKey(c.key));
        EXPECT_TRUE(session.waitForChange(still, SAMPLE_ROWS)) << c.key << " changed nothing";
        for (const char *key : c.undo) {
            ASSERT_TRUE(session.pressKey(key));
        }
        expectBackToStill(c.key);
    }
}

TEST_F(StillViewer, LeftDragTurnsTheViewAndDraggingBackRestoresIt) {
    ASSERT_TRUE(session.drag(1, 300, 300, 400, 300));
    const std::optional<Bitmap> turned = session.waitForChange(still, WHOLE_WINDOW);
    ASSERT_TRUE(turned) << "a 100 px left drag changed nothing";
    // 100 px turn the view by 20 degrees: the whole scene shifts sideways.
    EXPECT_GT(std::abs(litCentreX(*turned) - litCentreX(still)), 20.0);

    ASSERT_TRUE(session.drag(1, 400, 300, 300, 300));
    expectBackToStill("dragging back");
}

// Lost after turning, panning and dollying, r or Home brings back the start
// picture; a setting changed on the way stays changed.
TEST_F(StillViewer, ResetKeysBringBackTheStartViewAndKeepTheSettings) {
    for (const char *reset : {"r", "R", "Home"}) {
        SCOPED_TRACE(reset);
        ASSERT_TRUE(session.drag(1, 300, 300, 420, 230));
        ASSERT_TRUE(session.drag(2, 300, 300, 250, 380));
        ASSERT_TRUE(session.drag(3, 300, 300, 300, 150));
        ASSERT_TRUE(session.waitForChange(still, WHOLE_WINDOW)) << "the drags changed nothing";
        ASSERT_TRUE(session.pressKey(reset));
        expectBackToStill(reset);
    }

    ASSERT_TRUE(session.pressKey("t"));
    const std::optional<Bitmap> otherSet = session.waitForChange(still, SAMPLE_ROWS);
    ASSERT_TRUE(otherSet);
    ASSERT_TRUE(session.drag(1, 300, 300, 200, 350));
    ASSERT_TRUE(session.waitForChange(*otherSet, WHOLE_WINDOW));
    ASSERT_TRUE(session.pressKey("r"));
    EXPECT_TRUE(session.waitForMatch(*otherSet, WHOLE_WINDOW))
        << "the reset view did not keep the texture set";
}

// A notch up shows what a right drag of WHEEL_NOTCH_PIXELS downward shows.
TEST_F(StillViewer, WheelNotchesDollyAsFarAsAShortRightDrag) {
    ASSERT_TRUE(session.click(4, 350, 300)); // wheel up
    const std::optional<Bitmap> closer = session.waitForChange(still, WHOLE_WINDOW);
    ASSERT_TRUE(closer) << "a wheel notch changed nothing";
    // Closer: the scene spreads out from the centre.
    EXPECT_GT(litPixels(*closer, WHOLE_WINDOW), litPixels(still, WHOLE_WINDOW));
    ASSERT_TRUE(session.click(5, 350, 300)); // and back down
    expectBackToStill("a notch down");

    ASSERT_TRUE(session.drag(3, 350, 200, 350, 200 + WHEEL_NOTCH_PIXELS));
    if (!session.waitForMatch(*closer, WHOLE_WINDOW)) {
        ADD_FAILURE() << "the drag does not show what the notch showed";
        session.saveImage(*closer, "wheel");
    }
}

} // namespace
} // namespace e2e
