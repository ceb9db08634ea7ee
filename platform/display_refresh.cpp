// The refresh rate of a video mode from its timings.
#include "platform/display_refresh.h"

double modeRefreshRate(int pixelClockKHz, int totalWidth, int totalHeight, bool interlaced,
                       bool doubleScanned) {
    if (pixelClockKHz <= 0 || totalWidth <= 0 || totalHeight <= 0)
        return 0.0;
    double rate = pixelClockKHz * 1000.0 / (static_cast<double>(totalWidth) * totalHeight);
    if (interlaced)
        rate *= 2.0;
    if (doubleScanned)
        rate /= 2.0;
    return rate;
}
