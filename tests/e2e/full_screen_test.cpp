// End-to-end: f and F11 cover the screen and go back to the window's place
// and size; Escape leaves full screen without quitting.
#include <gtest/gtest.h>

#include "app/window.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/x_client.h"

namespace e2e {
namespace {

// The test display's screen (the harness starts Xvfb with it).
constexpr Region SCREEN{0, 0, 1280, 1024};
// Somewhere else than where the window starts, to see it come back there.
constexpr Region PLACED{40, 30, 700, 600};

bool same(const std::optional<Region> &a, const Region &b) {
    return a && a->x == b.x && a->y == b.y && a->width == b.width && a->height == b.height;
}

bool waitForGeometry(const Session &session, const Region &expected) {
    const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
    while (!same(session.windowGeometry(), expected) && !deadlinePassed(end))
        sleepBriefly();
    return same(session.windowGeometry(), expected);
}

// Without a window manager (as here) the viewer moves and sizes the window
// itself; with one, the window manager does it.
TEST(FullScreen, KeysCoverTheScreenAndGoBackToThePlaceAndSize) {
    Session session;
    session.startViewer();
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    ASSERT_TRUE(session.waitForFrame());
    ASSERT_TRUE(session.run({"xdotool", "windowmove", session.window(), std::to_string(PLACED.x),
                             std::to_string(PLACED.y)}));

    ASSERT_TRUE(waitForGeometry(session, PLACED));
    // Each key both ways; Escape only leaves full screen.
    const std::pair<const char *, const char *> keys[] = {
        {"f", "f"}, {"F11", "F11"}, {"F", "F"}, {"f", "Escape"}};
    for (const auto &[enter, leave] : keys) {
        SCOPED_TRACE(std::string(enter) + " then " + leave);
        ASSERT_TRUE(session.pressKey(enter));
        EXPECT_TRUE(waitForGeometry(session, SCREEN)) << "did not cover the screen";
        // The frame fills the larger window.
        const std::optional<Bitmap> full = session.waitFor(
            [](const Bitmap &b) { return b.width == SCREEN.width && litPixels(b, SCREEN) > 0; });
        EXPECT_TRUE(full);
        ASSERT_TRUE(session.pressKey(leave));
        EXPECT_TRUE(waitForGeometry(session, PLACED)) << "did not come back";
    }
    EXPECT_TRUE(session.viewerRunning()) << "Escape in full screen does not quit";
}

// A window manager that was killed leaves its name on the root window, its
// window gone. The viewer starts all the same, as without a window manager,
// and f covers the screen by itself, also with a name left after it started.
TEST(FullScreen, AStaleWindowManagerNameMeansThereIsNone) {
    Session session;
    ASSERT_TRUE(leaveStaleWindowManagerName(session.display()));
    session.startViewer();
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    ASSERT_TRUE(session.waitForFrame()) << session.standardError();
    const Region start{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};
    ASSERT_TRUE(waitForGeometry(session, start));
    for (const char *when : {"before the start", "after the start"}) {
        SCOPED_TRACE(when);
        if (when == std::string("after the start")) {
            ASSERT_TRUE(leaveStaleWindowManagerName(session.display()));
        }
        ASSERT_TRUE(session.pressKey("f"));
        EXPECT_TRUE(waitForGeometry(session, SCREEN)) << "did not cover the screen";
        ASSERT_TRUE(session.pressKey("f"));
        EXPECT_TRUE(waitForGeometry(session, start)) << "did not come back";
    }
    EXPECT_TRUE(session.viewerRunning()) << session.standardError();
    EXPECT_EQ(session.standardError(), "");
}

} // namespace
} // namespace e2e
