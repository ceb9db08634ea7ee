// End-to-end: keys and mouse drags sent with xdotool reach the viewer and change its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

// The four sample rows, flat strips on the left and curved ones on the right.
constexpr Region SAMPLE_ROWS{60, 10, 590, 545};

// Outlines leave most of what the filled strips covered black.
bool outlined(const Bitmap &frame, int filledRowPixels) {
    return litPixels(frame, SAMPLE_ROWS) < filledRowPixels / 2;
}

// A viewer whose lights are stopped ("l"), so that only input changes the picture.
class StillViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        session.startViewer();
        ASSERT_TRUE(session.waitForWindow()) << session.standardError();
        const std::optional<Bitmap> first = session.waitForFrame();
        ASSERT_TRUE(first) << session.standardError();
        filledRowPixels = litPixels(*first, SAMPLE_ROWS);

        // Keys are handled in order: once the outlines of the "w" after "l"
        // have shown and a second "w" has filled the rows again, the lights
        // have stopped for sure, and the picture no longer changes.
        ASSERT_TRUE(session.pressKey("l"));
        ASSERT_TRUE(session.pressKey("w"));
        ASSERT_TRUE(session.waitFor([&](const Bitmap &b) { return outlined(b, filledRowPixels); }))
            << "\"w\" never showed the outlines";
        ASSERT_TRUE(session.pressKey("w"));
        std::optional<Bitmap> filled =
            session.waitFor([&](const Bitmap &b) { return !outlined(b, filledRowPixels); });
        ASSERT_TRUE(filled) << "a second \"w\" never filled the rows again";
        still = std::move(*filled);
    }

    // Fails, saving the last capture, unless the picture comes back to still.
    void expectBackToStill(const std::string &after) {
        if (!session.waitForMatch(still, WHOLE_WINDOW)) {
            ADD_FAILURE() << "the picture did not return after " << after;
            if (std::optional<Bitmap> last = session.capture()) {
                session.saveImage(*last, "not_restored");
            }
            session.saveImage(still, "still");
        }
    }

    Session session;
    int filledRowPixels = 0;
    Bitmap still;
};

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
    const std::optional<Bitmap> imported = decodePngFile(path);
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

} // namespace
} // namespace e2e
