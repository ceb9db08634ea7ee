// GL timer queries around each row while the help overlay shows, read back a
// frame or more later so that they never stall a frame.
#pragma once

// Before the rows: adds the times of earlier frames whose queries have
// finished to the frame statistics, then decides whether this frame's rows
// are timed: only while the help shows, on a GL with timer queries (checked,
// and the queries made, the first time), and when a free query is left.
void startRowTimers();

// Around everything a row draws; row counts from 0, top to bottom.
void beginRowTimer(int row);
void endRowTimer();
