// When a changed file is loaded again: after its writer closed it and the
// changes settled, or at once when asked.
#include "assets/reload_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Event {
    int atMs;
    FileEvent event;
};

constexpr FileEvent WRITING = FileEvent::Writing;
constexpr FileEvent CHANGED = FileEvent::Changed;

// Each case: the events, and the first millisecond (of those checked, one
// by one from the first event on) at which the change is due.
TEST(ReloadSchedule, AChangeIsDueOnceItHasSettled) {
    const struct {
        const char *what;
        std::vector<Event> events;
        int firstDueMs;
    } cases[] = {
        {"renamed over", {{0, CHANGED}}, SETTLE_MS},
        {"written in place: truncated, written, closed",
         {{0, WRITING}, {5, WRITING}, {40, CHANGED}},
         40 + SETTLE_MS},
        {"deleted and created again",
         {{0, CHANGED}, {3, WRITING}, {4, WRITING}, {9, CHANGED}},
         9 + SETTLE_MS},
        {"saved in steps: written, closed, its mode set a little later",
         {{0, WRITING}, {10, CHANGED}, {90, CHANGED}},
         90 + SETTLE_MS},
        {"a writer that pauses while the file is open",
         {{0, WRITING}, {300, WRITING}, {700, CHANGED}},
         700 + SETTLE_MS},
        {"a writer that keeps the file open",
         {{0, WRITING}, {50, WRITING}},
         50 + OPEN_WRITER_SETTLE_MS},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PendingChange change;
        std::size_t next = 0;
        int firstDue = -1;
        for (int now = 0; now <= 3000 && firstDue < 0; ++now) {
            while (next < c.events.size() && c.events[next].atMs == now)
                noteFileEvent(change, c.events[next++].event, now);
            if (changeDue(change, now))
                firstDue = now;
            else
                EXPECT_EQ(changeSettling(change, now), true) << now;
        }
        EXPECT_EQ(firstDue, c.firstDueMs);
        EXPECT_FALSE(changeSettling(change, firstDue));
    }
}

TEST(ReloadSchedule, NothingIsDueWithoutAChangeAndALoadAskedForIsDueAtOnce) {
    PendingChange change;
    EXPECT_FALSE(changeDue(change, 100000));
    EXPECT_FALSE(changeSettling(change, 100000));

    requestLoadNow(change);
    EXPECT_TRUE(changeDue(change, 0));
    noteFileEvent(change, WRITING, 5); // still asked for
    EXPECT_TRUE(changeDue(change, 5));
}

} // namespace
