// The swap interval on X11: a GLX swap-control extension sets it.
#include "platform/swap_interval.h"

#include <epoxy/glx.h>

namespace {

int currentScreen(Display *display, GLXContext context) {
    int screen = 0;
    if (glXQueryContext(display, context, GLX_SCREEN, &screen) != Success)
        return DefaultScreen(display);
    return screen;
}

} // namespace

void setSwapInterval(int interval) {
    GLXContext context = glXGetCurrentContext();
    Display *display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (context == nullptr || display == nullptr || drawable == 0)
        return;
    // Negative (adaptive) intervals need GLX_EXT_swap_control_tear; the viewer
    // never asks for one, so treat it as no synchronisation.
    if (interval < 0)
        interval = 0;

    // The entry points resolve even where the server lacks the extension (as
    // Xvfb does), and calling one there ends the process with an X error: only
    // call what the display lists.
    const int screen = currentScreen(display, context);
    if (epoxy_has_glx_extension(display, screen, "GLX_EXT_swap_control"))
        glXSwapIntervalEXT(display, drawable, interval);
    else if (epoxy_has_glx_extension(display, screen, "GLX_MESA_swap_control"))
        glXSwapIntervalMESA(static_cast<unsigned>(interval));
    else if (epoxy_has_glx_extension(display, screen, "GLX_SGI_swap_control"))
        glXSwapIntervalSGI(interval);
}
