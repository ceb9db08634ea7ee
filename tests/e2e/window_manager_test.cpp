// End-to-end: what a window manager does to the viewer's window (framing it,
// hiding it, letting it go and framing it again) is no loss of the window,
// and the viewer leaves the framed window alone.
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/test_window_manager.h"

namespace e2e {
namespace {

TEST(WindowManager, FramingHidingAndLettingGoOfTheWindowAreNoLoss) {
    Session session;
    TestWindowManager manager(session.display());
    ASSERT_TRUE(manager.running());
    session.startViewer();
    ASSERT_TRUE(
        manager.handleEventsUntil([&] { return manager.framed() != None; }, DEFAULT_DEADLINE))
        << session.standardError();
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    const auto drawn = [&] {
        const std::optional<Bitmap> frame = session.capture();
        return frame && litPixels(*frame, WHOLE_WINDOW) > 0;
    };
    ASSERT_TRUE(manager.handleEventsUntil(drawn, DEFAULT_DEADLINE)) << session.standardError();
    // A window withdrawn and mapped again just after a window manager has
    // framed it races that window manager: twm, on a busy machine, then
    // lost it or destroyed it.
    EXPECT_EQ(manager.unmapsByClients(), 0) << "the viewer unmapped its framed window";

    manager.hide();
    manager.show();
    manager.letGo();
    manager.frameAgain();
    ASSERT_TRUE(manager.handleEventsUntil(drawn, DEFAULT_DEADLINE)) << session.standardError();
    // The viewer handles its window's events in order, the key after them:
    // had any of them ended it, q could not.
    ASSERT_TRUE(session.pressKey("q"));
    EXPECT_EQ(session.waitForExit(), 0) << session.standardError();
    EXPECT_EQ(session.standardError(), "");
    EXPECT_EQ(manager.unmapsByClients(), 0);
}

} // namespace
} // namespace e2e
