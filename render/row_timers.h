// GL timer queries around each row while the help overlay shows, read back a
// frame or more later so that they never stall a frame.
#pragma once

#include "render/rows.h"

// Query objects per row: a frame's queries are read a frame or more later,
// while the next frames time the rows with the others.
constexpr int ROW_TIMER_RING = 4;

// GL_TIME_ELAPSED queries around each row, set up the first time the help shows.
struct RowTimers {
    bool setUp = false;
    bool supported = false;
    unsigned int queries[ROW_TIMER_RING][MOST_ROWS] = {};
    bool pending[ROW_TIMER_RING] = {}; // issued, results not read yet
    // The rows each slot timed, and those of the last frame: times of other
    // rows than the frame's are dropped.
    const RowLayout *timedRows[ROW_TIMER_RING] = {};
    const RowLayout *lastRows = nullptr;
    int nextSlot = 0;
    int frameSlot = -1; // the slot timing this frame's rows; -1: not timed
};

#include "render/frame_statistics.h"

// Before the rows: adds the times of earlier frames whose queries have
// finished to the statistics, then decides whether this frame's rows are
// timed: only when timed says so (while the help shows), on a GL with timer
// queries (checked, and the queries made, the first time), and when a free
// query is left. When rows are other rows than the last frame's (compare
// turned on or off), the row times measured so far are forgotten, and so
// are those of earlier frames still to come back.
void startRowTimers(RowTimers &timers, FrameStatistics &statistics, bool timed,
                    const RowLayout &rows);

// Around everything a row draws; row counts from 0, top to bottom, up to
// the layout's count.
void beginRowTimer(const RowTimers &timers, int row);
void endRowTimer(const RowTimers &timers);
