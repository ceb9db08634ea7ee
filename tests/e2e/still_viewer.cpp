// The still viewer fixture shared by the e2e input tests.
#include "tests/e2e/still_viewer.h"

namespace e2e {

bool outlined(const Bitmap &frame, int filledRowPixels) {
    return litPixels(frame, SAMPLE_ROWS) < filledRowPixels / 2;
}

void StillViewer::SetUp() {
    startStill({});
}

void StillViewer::startStill(const std::vector<std::string> &arguments) {
    session.startViewer({}, arguments);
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

void StillViewer::expectBackToStill(const std::string &after) {
    if (!session.waitForMatch(still, WHOLE_WINDOW)) {
        ADD_FAILURE() << "the picture did not return after " << after;
        if (std::optional<Bitmap> last = session.capture()) {
            session.saveImage(*last, "not_restored");
        }
        session.saveImage(still, "still");
    }
}

} // namespace e2e
