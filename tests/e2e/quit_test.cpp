// End-to-end: every way of closing the window or quitting ends the viewer
// with exit status 0 and nothing on standard error.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "tests/e2e/harness.h"
#include "tests/e2e/x_client.h"

namespace e2e {
namespace {

// Rounds of the whole table: a fault that shows in some closes only must
// show in one of these.
constexpr int ROUNDS = 4;
// Longer than a few refresh periods: a paced frame's timer falls due while
// the viewer is stopped.
constexpr Milliseconds PAUSE{100};
// A small window draws its frames in far less than a refresh period, even on
// a busy machine, so that the viewer mostly waits on the next frame's timer:
// the time at which a close came too early for it.
constexpr Region SMALL{0, 0, 96, 64};

struct CloseCase {
    const char *name;
    std::function<bool(Session &)> close;
};

std::function<bool(Session &)> key(const char *keysym) {
    return [keysym](Session &session) { return session.pressKey(keysym); };
}

const CloseCase CLOSES[] = {
    {"the window manager's close",
     [](Session &session) { return sendDeleteWindow(session.display(), session.window()); }},
    // Through twm's key grab, with the pointer over the window (focus follows it).
    {"Alt+F4",
     [](Session &session) {
         return session.run({"xdotool", "mousemove", "--window", session.window(), "10", "10"}) &&
                session.run({"xdotool", "key", "alt+F4"});
     }},
    {"q", key("q")},
    {"Q", key("Q")},
    {"Esc", key("Escape")},
    {"Ctrl+Q", key("ctrl+q")},
};

// Each close reaches the viewer while it is stopped, past the time its next
// frame was due: GLUT's loop then handles the close and runs the frame's
// timer in the same pass, which once asked for a redisplay of a window that
// was gone and ended the process with status 1.
TEST(Closing, EveryWayEndsTheViewerWithStatus0) {
    Session session;
    ASSERT_TRUE(session.startWindowManager());
    for (int round = 1; round <= ROUNDS; ++round) {
        for (const CloseCase &c : CLOSES) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            session.startViewer({}, {"-geometry", std::to_string(SMALL.width) + "x" +
                                                      std::to_string(SMALL.height)});
            ASSERT_TRUE(session.waitForWindow()) << session.standardError();
            ASSERT_TRUE(session.waitFor([](const Bitmap &frame) {
                return frame.width == SMALL.width && litPixels(frame, SMALL) > 0;
            })) << "no frame";
            // twm's keys work on the windows it has framed.
            const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
            while (!reparented(session.display(), session.window()) && !deadlinePassed(end)) {
                sleepBriefly();
            }
            ASSERT_TRUE(reparented(session.display(), session.window()));
            ASSERT_TRUE(session.pauseViewer());
            EXPECT_TRUE(c.close(session));
            std::this_thread::sleep_until(Clock::now() + PAUSE);
            session.resumeViewer();
            EXPECT_EQ(session.waitForExit(), 0) << session.standardError();
            EXPECT_EQ(session.standardError(), "");
        }
    }
}

} // namespace
} // namespace e2e
