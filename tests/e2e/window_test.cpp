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

// -geometry's size is the first window's, and the frame fills it; without a
// size the window keeps the viewer's own.
TEST(ViewerWindow, OpensAtTheSizeGeometryAsksFor) {
    const struct {
        const char *geometry;
        int width;
        int height;
    } cases[] = {{"300x200+10+10", 300, 200}, {"+10+10", 700, 600}};
    Session session;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.geometry);
        session.startViewer({}, {"-geometry", c.geometry});
        ASSERT_TRUE(session.waitForWindow()) << session.standardError();
        const std::optional<Region> geometry = session.windowGeometry();
        ASSERT_TRUE(geometry);
        EXPECT_EQ(geometry->width, c.width);
        EXPECT_EQ(geometry->height, c.height);
        const Region whole{0, 0, c.width, c.height};
        EXPECT_TRUE(session.waitFor([&](const Bitmap &frame) {
            return frame.width == c.width && frame.height == c.height &&
                   litPixels(frame, whole) > 0;
        })) << "no frame of the window's size";
    }
}

} // namespace
} // namespace e2e
