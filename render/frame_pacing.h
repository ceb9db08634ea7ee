// Pacing the frames where buffer swaps do not wait for the display: the
// lights step once a frame, so they would speed up with every cheaper frame.
#pragma once

// Assumed where the display's refresh rate cannot be had.
constexpr double DEFAULT_REFRESH_RATE = 60.0;

// Called once the swap interval has been asked for: swapsWait says whether
// it was set. Reads the display's refresh period; where the swaps do not
// wait, the frames are paced from the first one on.
void startFramePacing(bool swapsWait);

// Asks for the next frame at the end of one: at once, as long as the swaps
// wait for the display (frames are then never paced); otherwise once the rest
// of the refresh period is over, through a GLUT timer, so that events are
// handled and little CPU is used meanwhile.
void requestNextFrame();
