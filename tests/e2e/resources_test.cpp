// End-to-end: start-up with the real resource folder and with an empty one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

const char *const RESOURCE_FILES[] = {
    "brick.png",
    "brick_detail.png",
    "brick_height.png",
    "rockwall.png",
    "rockwall_detail.png",
    "rockwall_height.png",
    "roots.png",
    "roots_detail.png",
    "roots_height.png",
    "bump.vp",
    "bump_parallax.vp",
    "bump.fp",
    "bump_detail.fp",
    "parallax.fp",
    "parallax_detail.fp",
    "bump_parallax.fp",
    "bump_parallax_detail.fp",
};

// What an empty resource folder costs: every image and every program text,
// the shared vertex program text once per program object.
const char *const MISSING_RESOURCE_MESSAGES[] = {
    "Error loading brick texture",
    "Error loading brick_detail texture",
    "Error loading brick_height texture",
    "Error loading rockwall texture",
    "Error loading rockwall_detail texture",
    "Error loading rockwall_height texture",
    "Error loading roots texture",
    "Error loading roots_detail texture",
    "Error loading roots_height texture",
    "Error loading bump.vp program",
    "Error loading bump_parallax.vp program",
    "Error loading bump_parallax.vp program",
    "Error loading bump.fp program",
    "Error loading bump_detail.fp program",
    "Error loading parallax.fp program",
    "Error loading parallax_detail.fp program",
    "Error loading bump_parallax.fp program",
    "Error loading bump_parallax_detail.fp program",
};

std::vector<std::string> sorted(std::vector<std::string> strings) {
    std::sort(strings.begin(), strings.end());
    return strings;
}

std::vector<std::string> loadErrors(const Session &session) {
    std::vector<std::string> errors;
    for (const std::string &message : logMessages(session.standardError(), session.viewerPid())) {
        if (message.rfind("Error loading", 0) == 0) {
            errors.push_back(message);
        }
    }
    return errors;
}

// Start-up is over once the display callback runs: a drawn frame that then
// changes as the lights move.
void expectRunningAndAnimating(Session &session) {
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    const std::optional<Bitmap> first = session.waitForFrame();
    ASSERT_TRUE(first) << "no drawn frame; stderr:\n" << session.standardError();
    const std::optional<Bitmap> later = session.waitForChange(*first, WHOLE_WINDOW);
    if (!later) {
        session.saveImage(*first, "unchanged");
    }
    EXPECT_TRUE(later) << "the picture stopped changing";
    EXPECT_TRUE(session.viewerRunning());
}

TEST(Resources, EmptyFolderLogsEachMissingFileAndTheViewerKeepsDrawing) {
    Session session;
    const std::string bareViewer = session.installBareViewer();
    session.startViewer({bareViewer, std::filesystem::path(bareViewer).parent_path().string(), {}});
    ASSERT_NO_FATAL_FAILURE(expectRunningAndAnimating(session));

    const std::vector<std::string> expected(std::begin(MISSING_RESOURCE_MESSAGES),
                                            std::end(MISSING_RESOURCE_MESSAGES));
    EXPECT_EQ(sorted(loadErrors(session)), sorted(expected)) << session.standardError();
}

TEST(Resources, RealFolderLoadsWithoutErrors) {
    Session session;
    session.startViewer();
    ASSERT_NO_FATAL_FAILURE(expectRunningAndAnimating(session));
    EXPECT_EQ(session.standardError().find("Error loading"), std::string::npos)
        << session.standardError();
}

// An installed viewer (PREFIX/bin) finds its files in PREFIX/share/parallax-viewer,
// whatever the working directory.
TEST(Resources, InstalledViewerFindsTheSharedFolder) {
    namespace fs = std::filesystem;
    Session session;
    const fs::path prefix = fs::path(session.tempDir()) / "prefix";
    const fs::path shared = prefix / "share" / "parallax-viewer";
    fs::create_directories(prefix / "bin");
    fs::create_directories(shared);
    const fs::path executable = prefix / "bin" / "parallax-viewer";
    fs::copy_file(VIEWER_EXECUTABLE, executable);
    for (const char *file : RESOURCE_FILES) {
        fs::copy_file(fs::path(SOURCE_DIR) / "resources" / file, shared / file);
    }
    session.startViewer({executable.string(), "/", {}});
    ASSERT_NO_FATAL_FAILURE(expectRunningAndAnimating(session));
    EXPECT_EQ(session.standardError().find("Error loading"), std::string::npos)
        << session.standardError();
}

} // namespace
} // namespace e2e
