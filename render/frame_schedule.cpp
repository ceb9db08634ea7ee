// When the next paced frame is due (no GL: testable on its own).
#include <cmath>

#include "app/viewer_state.h"
#include "render/frame_pacing.h"

bool framesOutpaceRefresh() {
    return viewer.framesPerSecond != NOT_MEASURED &&
           viewer.framesPerSecond * viewer.refreshPeriodMs >= 1000.0 * OUTPACING_FACTOR;
}

int nextFrameDelayMs(int nowMs) {
    if (viewer.nextFrameStartMs < 0.0) {
        viewer.nextFrameStartMs = nowMs; // the first frame: as if it took no time
    }
    const double due = viewer.nextFrameStartMs + viewer.refreshPeriodMs;
    if (due <= nowMs) {
        // Late: at once. Within a period the schedule keeps its times, so the
        // next frames make up for this one; further behind, it starts afresh.
        viewer.nextFrameStartMs = nowMs - due < viewer.refreshPeriodMs ? due : nowMs;
        return 0;
    }
    viewer.nextFrameStartMs = due;
    // Timers count whole milliseconds: rounding up never starts a frame early,
    // and the due times keep the exact period on average.
    return static_cast<int>(std::ceil(due - nowMs));
}
