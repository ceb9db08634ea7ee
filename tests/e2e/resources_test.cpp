// End-to-end: start-up with the real resource folder and with an empty one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assets/program_table.h"
#include "assets/texture_sets.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

// What an empty resource folder costs at start-up: a line for every image and
// one for every program slot loaded then, so the shared vertex program text is
// named twice.
std::vector<std::string> missingResourceMessages() {
    std::vector<std::string> messages;
    for (const TextureSet &set : TEXTURE_SETS)
        for (const TextureImage &image : set.images)
            messages.push_back("Error loading " + std::string(image.name) + " texture");
    for (const ProgramSlot &program : PROGRAM_TABLE)
        if (program.loadedAtStart)
            messages.push_back("Error loading " + program.fileName + " program");
    return messages;
}

std::vector<std::string> sorted(std::vector<std::string> strings) {
    std::sort(strings.begin(), strings.end());
    return strings;
}

std::vector<std::string> loadErrors(const Session &session) {
    std::vector<std::string> errors;
    for (const std::string &message : logMessagesOf(session.standardError(), session.viewerPid())) {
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
    session.expectDrawingAndAnimating();
}

TEST(Resources, EmptyFolderLogsEachMissingFileAndTheViewerKeepsDrawing) {
    Session session;
    const std::string bareViewer = session.installBareViewer();
    session.startViewer({bareViewer, std::filesystem::path(bareViewer).parent_path().string(), {}});
    ASSERT_NO_FATAL_FAILURE(expectRunningAndAnimating(session));

    const std::vector<std::string> errors = loadErrors(session);
    EXPECT_EQ(sorted(errors), sorted(missingResourceMessages())) << session.standardError();
    // The counts spelled out, independently of the tables: nine images and
    // nine program slots, two of which share bump_parallax.vp.
    EXPECT_EQ(errors.size(), 18u);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Error loading bump_parallax.vp program"),
              2);

    // The next method's texts are looked for when its rows are first drawn,
    // each logged once; the viewer draws on.
    ASSERT_TRUE(session.pressKey("p"));
    for (const char *text : {"steep_parallax_16.fp", "steep_parallax_detail_16.fp",
                             "steep_bump_parallax_16.fp", "steep_bump_parallax_detail_16.fp"}) {
        EXPECT_TRUE(session.waitForStandardError(std::string("Error loading ") + text + " program"))
            << text;
    }
    session.expectDrawingAndAnimating();
    EXPECT_EQ(loadErrors(session).size(), 22u) << session.standardError();
}

// Without a resource folder, one line first says where it was looked for.
TEST(Resources, MissingFolderIsLoggedWithTheFoldersSearchedBeforeTheFiles) {
    namespace fs = std::filesystem;
    Session session;
    const fs::path bareViewer = session.installBareViewer(ResourceFolder::Missing);
    session.startViewer({bareViewer.string(), bareViewer.parent_path().string(), {}});
    ASSERT_NO_FATAL_FAILURE(expectRunningAndAnimating(session));

    const std::vector<std::string> messages =
        logMessagesOf(session.standardError(), session.viewerPid());
    ASSERT_FALSE(messages.empty());
    const fs::path prefix = bareViewer.parent_path().parent_path();
    EXPECT_EQ(messages[0], "Resource folder not found; looked in " +
                               (bareViewer.parent_path() / "resources").string() + "/, " +
                               (prefix / "share" / "parallax-viewer").string() + "/");
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const std::string &m) { return m.rfind("Resource folder", 0) == 0; }),
        1);
    EXPECT_EQ(sorted(loadErrors(session)), sorted(missingResourceMessages()));
}

TEST(Resources, RealFolderLoadsWithoutErrors) {
    Session session;
    session.startViewer();
    ASSERT_NO_FATAL_FAILURE(expectRunningAndAnimating(session));
    EXPECT_EQ(session.standardError().find("Error loading"), std::string::npos)
        << session.standardError();
}

} // namespace
} // namespace e2e
