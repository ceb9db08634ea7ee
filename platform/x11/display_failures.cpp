// X errors in the viewer's own requests and a lost connection to the X
// server: one log line each, instead of Xlib's report and status 1.
#include "platform/window_system.h"

#include <cstdio>
#include <string>

#include <epoxy/glx.h>

namespace {

// Calls no Xlib function that talks to the server: a handler must not.
int onXError(Display *display, XErrorEvent *error) {
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char request[64];
    std::snprintf(request, sizeof request, "request %d.%d", error->request_code, error->minor_code);
    const std::string what = std::string("X error ") + text + " in " + request;
    // The window (the current drawable) that another program destroyed
    // fails the next request that draws into it or asks about it.
    const bool onTheWindow = windowOpen() && glXGetCurrentDrawable() != 0 &&
                             error->resourceid == glXGetCurrentDrawable() &&
                             (error->error_code == BadWindow || error->error_code == BadDrawable);
    endWithWindowSystemFailure(onTheWindow ? "another program destroyed it (" + what + ")" : what);
}

int onConnectionLost(Display *display) {
    endWithWindowSystemFailure(std::string("the connection to the X server of display ") +
                               DisplayString(display) + " was lost");
}

} // namespace

void catchDisplayFailures() {
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onConnectionLost);
}
