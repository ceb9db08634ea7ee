// X errors in the viewer's own requests and a lost connection to the X
// server: one log line each, instead of Xlib's report and status 1.
#include "platform/window_system.h"

#include <csignal>
#include <cstdio>
#include <string>

#include <epoxy/glx.h>

#include "platform/x11/expected_x_errors.h"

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
    // A write to the connection of an X server that has gone would otherwise
    // end the process with SIGPIPE before Xlib could report the lost
    // connection; ignored, the write fails and the handler below runs.
    std::signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onConnectionLost);
}

void endIfWindowDestroyed() {
    Display *display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return;
    }
    XWindowAttributes attributes{};
    if (!requestsSucceed(display, [&] { XGetWindowAttributes(display, window, &attributes); })) {
        endWithWindowSystemFailure("another program destroyed it");
    }
}
