// The paced frames' schedule, and when frames outpace the display.
#include <gtest/gtest.h>

#include <vector>

#include "app/viewer_state.h"
#include "render/frame_pacing.h"

namespace {

class FrameSchedule : public testing::Test {
  protected:
    void SetUp() override {
        viewer = ViewerState();
        viewer.refreshPeriodMs = 1000.0 / 60.0;
    }

    // Frames that each take drawMs, started when the previous wait is over:
    // the start time of each.
    static std::vector<int> frameStarts(int frames, int drawMs) {
        std::vector<int> starts;
        int now = 1000;
        for (int i = 0; i < frames; ++i) {
            starts.push_back(now);
            now += drawMs;
            now += nextFrameDelayMs(now);
        }
        return starts;
    }
};

// Cheap frames wait: the 60 periods after the first frame take a second,
// not less, although timers count whole milliseconds.
TEST_F(FrameSchedule, CheapFramesStartOneRefreshPeriodApart) {
    for (int drawMs : {0, 1, 5, 12}) {
        SCOPED_TRACE(drawMs);
        viewer.nextFrameStartMs = -1.0;
        const std::vector<int> starts = frameStarts(62, drawMs);
        for (std::size_t i = 2; i < starts.size(); ++i) {
            EXPECT_GE(starts[i] - starts[i - 1], 16) << i;
            EXPECT_LE(starts[i] - starts[i - 1], 17) << i;
        }
        EXPECT_GE(starts.back() - starts[1], 1000);
        EXPECT_LE(starts.back() - starts[1], 1001);
    }
}

// Frames slower than the period follow each other at once, and one late
// frame does not make the next ones hurry.
TEST_F(FrameSchedule, SlowFramesDoNotWaitAndLateOnesDoNotCatchUp) {
    EXPECT_EQ(nextFrameDelayMs(1000), 17); // the first frame ends; due at 1016.7
    EXPECT_EQ(nextFrameDelayMs(1057), 0);  // 40 ms frames
    EXPECT_EQ(nextFrameDelayMs(1097), 0);
    // Cheap frames again, one period after the last start, not sooner.
    EXPECT_EQ(nextFrameDelayMs(1102), 12); // due at 1113.7
    EXPECT_EQ(nextFrameDelayMs(1119), 12); // due at 1130.3
}

TEST_F(FrameSchedule, FramesOutpaceTheRefreshByATenthOrMore) {
    const struct {
        float framesPerSecond;
        bool outpace;
    } cases[] = {
        {NOT_MEASURED, false}, {30.0f, false}, {60.0f, false},
        {65.0f, false},        {66.0f, true},  {155.0f, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.framesPerSecond);
        viewer.framesPerSecond = c.framesPerSecond;
        EXPECT_EQ(framesOutpaceRefresh(), c.outpace);
    }
}

} // namespace
