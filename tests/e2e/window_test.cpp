// End-to-end: the viewer's window, its title, class and size, and that it keeps drawing.
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

TEST(ViewerWindow, OpensTitledAt700x600AndKeepsAnimating) {
    Session session;
    session.startViewer();
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();

    // Spelled out rather than read from app/window.h, so that this checks that header too.
    EXPECT_EQ(session.windowName(), "Parallax Bump Mapping");
    const std::optional<Region> geometry = session.windowGeometry();
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 700);
    EXPECT_EQ(geometry->height, 600);

    // Its class, which the desktop entry's StartupWMClass names: instance and
    // class alike. The viewer names it just after GLUT has made the window.
    for (const char *which : {"--classname", "--class"}) {
        const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
        std::optional<std::string> found;
        while (!(found = session.run({"xdotool", "search", which, "^parallax-viewer$"})) &&
               !deadlinePassed(end))
            sleepBriefly();
        ASSERT_TRUE(found) << which;
        EXPECT_NE(found->find(session.window()), std::string::npos) << which << ": " << *found;
    }

    session.expectDrawingAndAnimating();
}

} // namespace
} // namespace e2e
