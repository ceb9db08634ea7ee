// Asking GLX which X screen a context belongs to.
#include "platform/x11/glx_screen.h"

int glxContextScreen(Display *display, GLXContext context) {
    int screen = 0;
    if (glXQueryContext(display, context, GLX_SCREEN, &screen) != Success)
        return DefaultScreen(display);
    return screen;
}
