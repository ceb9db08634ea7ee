// End-to-end: keys reach a window that draws no frames (here unmapped): the
// quit keys end the viewer at once, and a screenshot waits, logged as
// pending, for the window to show.
#include <gtest/gtest.h>

#include "platform/image_decode.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

const std::string PENDING =
    "Screenshot pending: the window is hidden; it is taken once the window shows";

// Starts the viewer and hides its window once it has drawn.
void startHidden(Session &session) {
    session.startViewer();
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    ASSERT_TRUE(session.waitForFrame());
    ASSERT_TRUE(session.run({"xdotool", "windowunmap", session.window()}));
}

TEST(HiddenWindow, QuitKeysEndTheViewerAtOnce) {
    Session session;
    for (const char *key : {"q", "Escape", "ctrl+q"}) {
        SCOPED_TRACE(key);
        ASSERT_NO_FATAL_FAILURE(startHidden(session));
        // Not asserted: the window may be gone before xdotool sends the release.
        session.pressKey(key);
        EXPECT_EQ(session.waitForExit(), 0) << session.standardError();
        EXPECT_EQ(session.standardError(), "");
    }
}

TEST(HiddenWindow, AScreenshotIsPendingUntilTheWindowShows) {
    Session session;
    ASSERT_NO_FATAL_FAILURE(startHidden(session));
    ASSERT_TRUE(session.pressKey("s"));
    ASSERT_TRUE(session.waitForStandardError(PENDING)) << session.standardError();
    ASSERT_TRUE(session.run({"xdotool", "windowmap", session.window()}));
    // The saved screenshot's line, then the command line that shows it again.
    ASSERT_TRUE(session.waitForStandardError("To show it again: ")) << session.standardError();

    const std::vector<std::string> messages =
        logMessagesOf(session.standardError(), session.viewerPid());
    ASSERT_EQ(messages.size(), 3u) << session.standardError();
    EXPECT_EQ(messages[0], PENDING);
    EXPECT_EQ(messages[2], "To show it again: parallax-viewer");
    const std::optional<Bitmap> saved =
        decodeImageFile(messages[1].substr(std::string("Screenshot saved to ").size())).bitmap;
    ASSERT_TRUE(saved);
    EXPECT_GT(litPixels(*saved, WHOLE_WINDOW), 0) << "the shown frame";
    EXPECT_TRUE(session.viewerRunning());
}

} // namespace
} // namespace e2e
