// Pacing the frames where buffer swaps do not wait for the display: the
// lights step once a frame, so they would speed up with every cheaper frame.
#pragma once

// Assumed where the display's refresh rate cannot be had.
constexpr double DEFAULT_REFRESH_RATE = 60.0;
// Frames that come this much faster than the refresh rate show that the
// swaps do not wait for it, even where the swap interval was set.
constexpr double OUTPACING_FACTOR = 1.1;

// Called once the swap interval has been asked for: swapsWait says whether
// it was set. Reads the display's refresh period; where the swaps do not
// wait, the frames are paced from the first one on.
void startFramePacing(bool swapsWait);

// Asks for the next frame at the end of one: at once, as long as the swaps
// wait for the display (frames are then never paced); otherwise once the rest
// of the refresh period is over, through a GLUT timer, so that events are
// handled and little CPU is used meanwhile.
void requestNextFrame();

// --- The schedule (no GL, testable on its own).

// Whether frames come, measured over the last second, faster than the display
// refreshes by OUTPACING_FACTOR or more.
bool framesOutpaceRefresh();

// Milliseconds from nowMs (a frame's end) to wait before the next frame
// starts: the next frame is due one refresh period after the last one was
// due (after the first frame's end, for the first). A frame that ends past
// that is followed at once (0); while the schedule is less than a period
// behind, the next frames wait less and so catch up with it, and further
// behind it starts afresh from now. The frames never get ahead of it: over
// any time there are at most as many as refresh periods, and one more.
int nextFrameDelayMs(int nowMs);
