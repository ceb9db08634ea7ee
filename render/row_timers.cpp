// GL_TIME_ELAPSED queries per row in a small ring, polled without waiting.
#include "render/row_timers.h"

#include "platform/gl.h"
#include "render/frame_statistics.h"
#include "render/rows.h"

namespace {

// Timer queries are core from GL 3.3; Mesa lowers the version it reports
// when an override removes the extensions.
void setUpRowTimers(RowTimers &timers) {
    timers.setUp = true;
    timers.supported = epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query") ||
                       epoxy_has_gl_extension("GL_EXT_timer_query");
    if (timers.supported) {
        glGenQueries(ROW_TIMER_RING * MOST_ROWS, &timers.queries[0][0]);
    }
}

bool slotAvailable(const RowTimers &timers, int slot) {
    for (int row = 0; row < timers.timedRows[slot]->count; ++row) {
        GLuint available = GL_FALSE;
        glGetQueryObjectuiv(timers.queries[slot][row], GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available) {
            return false;
        }
    }
    return true;
}

// Adds the times of the finished slots that timed rows to the statistics;
// those that timed other rows are only read.
void collectRowTimes(RowTimers &timers, FrameStatistics &statistics, const RowLayout &rows) {
    for (int slot = 0; slot < ROW_TIMER_RING; ++slot) {
        if (!timers.pending[slot] || !slotAvailable(timers, slot)) {
            continue;
        }
        for (int row = 0; row < timers.timedRows[slot]->count; ++row) {
            GLuint64 nanoseconds = 0;
            glGetQueryObjectui64v(timers.queries[slot][row], GL_QUERY_RESULT, &nanoseconds);
            if (timers.timedRows[slot] == &rows) {
                addRowTime(statistics, row, static_cast<double>(nanoseconds));
            }
        }
        timers.pending[slot] = false;
    }
}

} // namespace

void startRowTimers(RowTimers &timers, FrameStatistics &statistics, bool timed,
                    const RowLayout &rows) {
    timers.frameSlot = -1;
    if (timers.lastRows != &rows) {
        forgetRowTimes(statistics);
        timers.lastRows = &rows;
    }
    if (timers.supported) {
        collectRowTimes(timers, statistics, rows);
    }
    if (!timed) {
        return;
    }
    if (!timers.setUp) {
        setUpRowTimers(timers);
    }
    const int slot = timers.nextSlot;
    if (!timers.supported || timers.pending[slot]) {
        return;
    }
    timers.frameSlot = slot;
    timers.pending[slot] = true;
    timers.timedRows[slot] = &rows;
    timers.nextSlot = (slot + 1) % ROW_TIMER_RING;
}

void beginRowTimer(const RowTimers &timers, int row) {
    if (timers.frameSlot >= 0) {
        glBeginQuery(GL_TIME_ELAPSED, timers.queries[timers.frameSlot][row]);
    }
}

void endRowTimer(const RowTimers &timers) {
    if (timers.frameSlot >= 0) {
        glEndQuery(GL_TIME_ELAPSED);
    }
}
