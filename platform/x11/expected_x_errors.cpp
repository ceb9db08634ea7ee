// Catching the X errors of requests that may fail, around those requests only.
#include "platform/x11/expected_x_errors.h"

namespace {

bool failed = false;

int noteFailure(Display *, XErrorEvent *) {
    failed = true;
    return 0;
}

} // namespace

bool requestsSucceed(Display *display, const std::function<void()> &requests) {
    XSync(display, False);
    failed = false;
    const XErrorHandler previous = XSetErrorHandler(noteFailure);
    requests();
    XSync(display, False);
    XSetErrorHandler(previous);
    return !failed;
}
