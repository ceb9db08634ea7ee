// Averaging the frame rate and the rows' drawing times over a second.
#include <gtest/gtest.h>

#include "app/viewer_state.h"
#include "render/frame_statistics.h"

namespace {

class FrameStatistics : public testing::Test {
  protected:
    void SetUp() override { viewer = ViewerState(); }
};

TEST_F(FrameStatistics, NothingIsMeasuredBeforeAWholeSecond) {
    countFrame(5000); // starts the count
    for (int now = 5020; now < 6000; now += 20) {
        countFrame(now);
        addRowTime(0, 1e6);
    }
    EXPECT_EQ(viewer.statistics.framesPerSecond, NOT_MEASURED);
    for (float milliseconds : viewer.statistics.rowMilliseconds)
        EXPECT_EQ(milliseconds, NOT_MEASURED);
}

// 50 frames 20 ms apart; rows timed on some frames only, as results arrive.
TEST_F(FrameStatistics, ASecondOfFramesGivesTheRateAndEachRowsMeanTime) {
    countFrame(0);
    for (int frame = 1; frame <= 50; ++frame) {
        if (frame % 2 == 0)
            addRowTime(0, 1.0e6);
        addRowTime(1, frame <= 25 ? 2.0e6 : 4.0e6);
        countFrame(frame * 20);
    }
    EXPECT_FLOAT_EQ(viewer.statistics.framesPerSecond, 50.0f);
    EXPECT_FLOAT_EQ(viewer.statistics.rowMilliseconds[0], 1.0f);
    EXPECT_FLOAT_EQ(viewer.statistics.rowMilliseconds[1], 3.0f);
    EXPECT_EQ(viewer.statistics.rowMilliseconds[2],
              NOT_MEASURED); // never timed, as without timer queries

    // The next second starts from nothing: rows no longer timed read as unmeasured.
    for (int frame = 51; frame <= 70; ++frame)
        countFrame(frame * 50 - 1500);
    EXPECT_FLOAT_EQ(viewer.statistics.framesPerSecond, 20.0f);
    EXPECT_EQ(viewer.statistics.rowMilliseconds[0], NOT_MEASURED);
}

// A stall: one frame that takes three seconds closes the count with the rate
// it really had.
TEST_F(FrameStatistics, ALongFrameCountsForItsWholeLength) {
    countFrame(100);
    countFrame(3100);
    EXPECT_FLOAT_EQ(viewer.statistics.framesPerSecond, 1.0f / 3.0f);
}

} // namespace
