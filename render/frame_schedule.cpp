// When the next paced frame is due (no GL: testable on its own).
#include "render/frame_schedule.h"

#include <cmath>

#include "app/viewer_state.h"

bool framesOutpaceRefresh() {
    return viewer.statistics.framesPerSecond != NOT_MEASURED &&
           viewer.statistics.framesPerSecond * viewer.pacing.refreshPeriodMs >=
               1000.0 * OUTPACING_FACTOR;
}

int nextFrameDelayMs(int nowMs) {
    if (viewer.pacing.nextFrameStartMs < 0.0) {
        viewer.pacing.nextFrameStartMs = nowMs; // the first frame: as if it took no time
    }
    const double due = viewer.pacing.nextFrameStartMs + viewer.pacing.refreshPeriodMs;
    if (due <= nowMs) {
        // Late: at once. Within a period the schedule keeps its times, so the
        // next frames make up for this one; further behind, it starts afresh.
        viewer.pacing.nextFrameStartMs = nowMs - due < viewer.pacing.refreshPeriodMs ? due : nowMs;
        return 0;
    }
    viewer.pacing.nextFrameStartMs = due;
    // Timers count whole milliseconds: rounding up never starts a frame early,
    // and the due times keep the exact period on average.
    return static_cast<int>(std::ceil(due - nowMs));
}
