// The swap interval on X11: a GLX swap-control extension sets it.
#include "platform/swap_interval.h"

#include <epoxy/glx.h>

#include "platform/x11/glx_screen.h"

bool setSwapInterval(int interval) {
    GLXContext context = glXGetCurrentContext();
    Display *display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (context == nullptr || display == nullptr || drawable == 0)
        return false;
    // Negative (adaptive) intervals need GLX_EXT_swap_control_tear; the viewer
    // never asks for one, so treat it as no synchronisation.
    if (interval < 0)
        interval = 0;

    // The entry points resolve even where the server lacks the extension (as
    // Xvfb does), and calling one there ends the process with an X error: only
    // call what the display lists. Where the interval can be read back, it
    // must read as set.
    const int screen = glxContextScreen(display, context);
    if (epoxy_has_glx_extension(display, screen, "GLX_EXT_swap_control")) {
        glXSwapIntervalEXT(display, drawable, interval);
        unsigned int set = 0;
        glXQueryDrawable(display, drawable, GLX_SWAP_INTERVAL_EXT, &set);
        return set == static_cast<unsigned int>(interval);
    }
    if (epoxy_has_glx_extension(display, screen, "GLX_MESA_swap_control")) {
        return glXSwapIntervalMESA(static_cast<unsigned int>(interval)) == 0 &&
               glXGetSwapIntervalMESA() == interval;
    }
    if (epoxy_has_glx_extension(display, screen, "GLX_SGI_swap_control")) {
        return glXSwapIntervalSGI(interval) == 0;
    }
    return false;
}
