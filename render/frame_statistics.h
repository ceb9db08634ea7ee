// The frame rate and the rows' drawing times, averaged over about a second.
#pragma once

// How long one average runs.
constexpr int AVERAGING_MS = 1000;

// Counts a finished frame at nowMs (milliseconds on any steady clock). The
// first call only starts the count; once AVERAGING_MS have passed, the counts
// become FrameStatistics::framesPerSecond and rowMilliseconds (NOT_MEASURED for a
// row without times) and a new count starts.
void countFrame(int nowMs);

// Adds one drawing time of a row (0 to ROW_COUNT - 1) to the current count.
void addRowTime(int row, double nanoseconds);
