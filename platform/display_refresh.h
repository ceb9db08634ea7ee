// How often the display the GL draws to refreshes.
#pragma once

// The refresh rate in Hz of the display the current context draws to; 0 when
// unknown. On X11 (platform/x11/) from the screen's video mode through
// XF86VidMode: 0 with no context, no such extension (Xvfb has none) or a mode
// without timings. Elsewhere (platform/generic/) always 0.
double displayRefreshRate();

// The refresh rate of a video mode: pixel clock in kHz over the pixels of a
// whole frame, doubled for an interlaced mode, halved for a double-scanned one.
double modeRefreshRate(int pixelClockKHz, int totalWidth, int totalHeight, bool interlaced,
                       bool doubleScanned);
