// X errors in the viewer's own requests and a lost connection to the X
// server: one log line each, instead of Xlib's report and status 1, and the
// end of the viewer only where they mean the window is lost or never opened.
#include "platform/window_system.h"

#include <csignal>
#include <cstdio>
#include <set>
#include <string>

#include <epoxy/glx.h>

#include "platform/log.h"
#include "platform/x11/expected_x_errors.h"

namespace {

// Calls no Xlib function that talks to the server: a handler must not.
int onXError(Display *display, XErrorEvent *error) {
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char request[64];
    std::snprintf(request, sizeof request, "request %d.%d", error->request_code, error->minor_code);
    const std::string what = std::string("X error ") + text + " in " + request;
    if (!windowOpen()) {
        endWithWindowSystemFailure(what);
    }
    // The server no longer knows the window (the current drawable) that the
    // viewer made: another program destroyed it, and the next request that
    // draws into it or asks about it fails so.
    const GLXDrawable window = glXGetCurrentDrawable();
    if (window != 0 && error->resourceid == window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        endWithWindowSystemFailure("another program destroyed it (" + what + ")");
    }
    // Any other failed request leaves the window as it was: logged, once
    // for each kind, and the viewer goes on.
    static std::set<std::string> logged;
    if (logged.insert(what).second) {
        logMessage("%s", what.c_str());
    }
    return 0;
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
