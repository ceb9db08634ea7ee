// Averaging frames and row times over a second (no GL: testable on its own).
#include "render/frame_statistics.h"

void countFrame(FrameStatistics &statistics, int nowMs) {
    if (statistics.startMs < 0) {
        statistics.startMs = nowMs;
        return;
    }
    ++statistics.framesCounted;
    const int elapsed = nowMs - statistics.startMs;
    if (elapsed < AVERAGING_MS) {
        return;
    }
    statistics.framesPerSecond = static_cast<float>(statistics.framesCounted * 1000.0 / elapsed);
    for (int row = 0; row < MOST_ROWS; ++row) {
        const int samples = statistics.rowSamples[row];
        statistics.rowMilliseconds[row] =
            samples > 0 ? static_cast<float>(statistics.rowNanoseconds[row] / samples / 1e6)
                        : NOT_MEASURED;
        statistics.rowNanoseconds[row] = 0.0;
        statistics.rowSamples[row] = 0;
    }
    statistics.framesCounted = 0;
    statistics.startMs = nowMs;
}

void addRowTime(FrameStatistics &statistics, int row, double nanoseconds) {
    statistics.rowNanoseconds[row] += nanoseconds;
    ++statistics.rowSamples[row];
}

void forgetRowTimes(FrameStatistics &statistics) {
    for (int row = 0; row < MOST_ROWS; ++row) {
        statistics.rowNanoseconds[row] = 0.0;
        statistics.rowSamples[row] = 0;
    }
    statistics.rowMilliseconds = rowsNotMeasured();
}
