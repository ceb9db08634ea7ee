// The frame rate and the rows' drawing times, averaged over about a second.
#pragma once

#include <array>
#include <cstddef>

#include "render/rows.h"

// A frame rate or row time before the first second has been measured.
constexpr float NOT_MEASURED = -1.0f;

// Every row's time NOT_MEASURED, however many rows a frame may draw.
constexpr std::array<float, MOST_ROWS> rowsNotMeasured() {
    std::array<float, MOST_ROWS> times{};
    for (std::size_t row = 0; row < times.size(); ++row)
        times[row] = NOT_MEASURED;
    return times;
}

// Frames and row times counted since startMs, and their averages over the
// last whole second.
struct FrameStatistics {
    int startMs = -1; // -1: not started
    int framesCounted = 0;
    float framesPerSecond = NOT_MEASURED;
    double rowNanoseconds[MOST_ROWS] = {};
    int rowSamples[MOST_ROWS] = {};
    std::array<float, MOST_ROWS> rowMilliseconds = rowsNotMeasured();
};

// How long one average runs.
constexpr int AVERAGING_MS = 1000;

// Counts a finished frame at nowMs (milliseconds on any steady clock). The
// first call only starts the count; once AVERAGING_MS have passed, the counts
// become framesPerSecond and rowMilliseconds (NOT_MEASURED for a row without
// times) and a new count starts.
void countFrame(FrameStatistics &statistics, int nowMs);

// Adds one drawing time of a row (0 to MOST_ROWS - 1) to the current count.
void addRowTime(FrameStatistics &statistics, int row, double nanoseconds);

// Forgets every row's times, the averages and the current count: the rows
// drawn have changed.
void forgetRowTimes(FrameStatistics &statistics);
