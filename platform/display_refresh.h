// How often the display the GL draws to refreshes.
#pragma once

// The refresh rate in Hz of the current GLX context's X screen, from its
// video mode (XF86VidMode); 0 when unknown: no context, no such extension
// (Xvfb has none), or a mode without timings.
double displayRefreshRate();

// The refresh rate of a video mode: pixel clock in kHz over the pixels of a
// whole frame, doubled for an interlaced mode, halved for a double-scanned one.
double modeRefreshRate(int pixelClockKHz, int totalWidth, int totalHeight, bool interlaced,
                       bool doubleScanned);
