// End-to-end: s saves the frame as shown, without the help overlay, under a new name each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/still_viewer.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The paths the log names as saved, in order.
std::vector<std::string> savedPaths(const Session &session) {
    std::vector<std::string> paths;
    const std::string prefix = "Screenshot saved to ";
    for (const std::string &message : logMessagesOf(session.standardError(), session.viewerPid()))
        if (message.rfind(prefix, 0) == 0)
            paths.push_back(message.substr(prefix.size()));
    return paths;
}

std::optional<std::vector<std::string>> waitForSaved(const Session &session, std::size_t count) {
    const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
    while (!deadlinePassed(end)) {
        std::vector<std::string> paths = savedPaths(session);
        if (paths.size() >= count)
            return paths;
        sleepBriefly();
    }
    return std::nullopt;
}

TEST_F(StillViewer, ScreenshotKeySavesTheFrameWithoutTheOverlayUnderNewNames) {
    ASSERT_TRUE(session.pressKey("h"));
    ASSERT_TRUE(session.waitForChange(still, WHOLE_WINDOW)) << "no overlay";
    // One at a time: presses within one frame ask for that frame once.
    ASSERT_TRUE(session.pressKey("s"));
    ASSERT_TRUE(waitForSaved(session, 1)) << session.standardError();
    ASSERT_TRUE(session.pressKey("S"));
    const std::optional<std::vector<std::string>> paths = waitForSaved(session, 2);
    ASSERT_TRUE(paths) << session.standardError();
    ASSERT_EQ(paths->size(), 2u) << session.standardError();

    const std::regex name("parallax-viewer-[0-9]{8}-[0-9]{6}(-[0-9]+)?\\.png");
    for (const std::string &path : *paths) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), name));
        EXPECT_TRUE(fs::equivalent(fs::path(path).parent_path(), session.tempDir()))
            << "not in the working directory";
        const std::optional<Bitmap> saved = decodeImageFile(path).bitmap;
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width, WHOLE_WINDOW.width);
        EXPECT_EQ(saved->height, WHOLE_WINDOW.height);
        // Resolved as the display resolves it (within rounding), and without the overlay.
        const int differing = differingPixels(still, *saved, WHOLE_WINDOW, 2);
        if (differing > 0) {
            ADD_FAILURE() << differing << " pixels differ from the window without the overlay";
            session.saveImage(still, "still");
        }
    }
    EXPECT_NE((*paths)[0], (*paths)[1]);
    // Nothing half-written is left beside them.
    for (const auto &entry : fs::directory_iterator(session.tempDir()))
        EXPECT_NE(entry.path().filename().string().rfind(".parallax-viewer", 0), 0u)
            << entry.path();
}

// With its working directory gone, the viewer says so once and draws on.
TEST(Screenshot, AFailureIsLoggedOnceAndChangesNothingElse) {
    Session session;
    const fs::path work = fs::path(session.tempDir()) / "work";
    fs::create_directories(work);
    session.startViewer({VIEWER_EXECUTABLE, work.string(), {}});
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    const std::optional<Bitmap> first = session.waitForFrame();
    ASSERT_TRUE(first);
    fs::remove(work);
    ASSERT_TRUE(session.pressKey("s"));
    ASSERT_TRUE(session.waitForStandardError("Error saving screenshot")) << session.standardError();
    session.expectDrawingAndAnimating();

    const std::vector<std::string> messages =
        logMessagesOf(session.standardError(), session.viewerPid());
    ASSERT_EQ(messages.size(), 1u) << session.standardError();
    EXPECT_TRUE(std::regex_match(
        messages[0],
        std::regex("Error saving screenshot parallax-viewer-[0-9]{8}-[0-9]{6}\\.png: .+")))
        << messages[0];
}

} // namespace
} // namespace e2e
