// The X screen's refresh rate, read from its video mode through XF86VidMode.
#include "platform/display_refresh.h"

#include "platform/x11/glx_screen.h"

// After Xlib, which glx_screen.h includes and it needs.
#include <X11/extensions/xf86vmode.h>

namespace {

// Mode flags as XF86VidMode reports them (the X server's V_INTERLACE and V_DBLSCAN).
constexpr unsigned int INTERLACED = 0x010;
constexpr unsigned int DOUBLE_SCANNED = 0x020;

} // namespace

double displayRefreshRate() {
    Display *display = glXGetCurrentDisplay();
    GLXContext context = glXGetCurrentContext();
    if (display == nullptr || context == nullptr)
        return 0.0;
    int eventBase = 0;
    int errorBase = 0;
    // Asking a server without the extension would end the process with an X error.
    if (!XF86VidModeQueryExtension(display, &eventBase, &errorBase))
        return 0.0;
    int pixelClock = 0;
    XF86VidModeModeLine mode{};
    if (!XF86VidModeGetModeLine(display, glxContextScreen(display, context), &pixelClock, &mode))
        return 0.0;
    if (mode.privsize > 0 && mode.c_private != nullptr)
        XFree(mode.c_private);
    return modeRefreshRate(pixelClock, mode.htotal, mode.vtotal, mode.flags & INTERLACED,
                           mode.flags & DOUBLE_SCANNED);
}
