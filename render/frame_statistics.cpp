// Averaging frames and row times over a second (no GL: testable on its own).
#include "render/frame_statistics.h"

#include "app/viewer_state.h"

void countFrame(int nowMs) {
    if (viewer.statisticsStartMs < 0) {
        viewer.statisticsStartMs = nowMs;
        return;
    }
    ++viewer.framesCounted;
    const int elapsed = nowMs - viewer.statisticsStartMs;
    if (elapsed < AVERAGING_MS) {
        return;
    }
    viewer.framesPerSecond = static_cast<float>(viewer.framesCounted * 1000.0 / elapsed);
    for (int row = 0; row < ROW_COUNT; ++row) {
        const int samples = viewer.rowSamples[row];
        viewer.rowMilliseconds[row] =
            samples > 0 ? static_cast<float>(viewer.rowNanoseconds[row] / samples / 1e6)
                        : NOT_MEASURED;
        viewer.rowNanoseconds[row] = 0.0;
        viewer.rowSamples[row] = 0;
    }
    viewer.framesCounted = 0;
    viewer.statisticsStartMs = nowMs;
}

void addRowTime(int row, double nanoseconds) {
    viewer.rowNanoseconds[row] += nanoseconds;
    ++viewer.rowSamples[row];
}
