// End-to-end: the viewer's window, its title and size, and that it keeps drawing.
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
    const std::optional<WindowGeometry> geometry = session.windowGeometry();
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 700);
    EXPECT_EQ(geometry->height, 600);

    const std::optional<Bitmap> first = session.waitForFrame();
    ASSERT_TRUE(first) << "no drawn 700x600 frame; stderr:\n" << session.standardError();
    // The light markers circle on their own, so a later capture differs.
    const std::optional<Bitmap> later = session.waitForChange(*first, WHOLE_WINDOW);
    if (!later) {
        session.saveImage(*first, "unchanged");
    }
    EXPECT_TRUE(later) << "the picture did not change while the lights animate";
    EXPECT_TRUE(session.viewerRunning());
}

} // namespace
} // namespace e2e
