// The window manager on X11: its EWMH properties on the root window, and the
// name a window manager that ended left there, and the window's class.
#include "platform/window_manager.h"

#include <algorithm>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <epoxy/glx.h>

#include "platform/x11/expected_x_errors.h"

namespace {

// The property by which a window manager names its check window.
constexpr const char *WM_CHECK = "_NET_SUPPORTING_WM_CHECK";

// The 32-bit items of a window's property (longs, as Xlib hands them over).
std::vector<unsigned long> property(Display *display, Window window, const char *name, Atom type) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return {};
    }
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const long anyLength = 0x7fffffff;
    if (XGetWindowProperty(display, window, atom, 0, anyLength, False, type, &actualType, &format,
                           &count, &remaining, &data) != Success) {
        return {};
    }
    std::vector<unsigned long> items;
    if (data != nullptr && actualType == type && format == 32) {
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// The check window the root window names; None without one.
Window checkWindow(Display *display, Window root) {
    const std::vector<unsigned long> check = property(display, root, WM_CHECK, XA_WINDOW);
    return check.empty() ? None : static_cast<Window>(check[0]);
}

// A running window manager names a window of its own on the root window,
// and that window names itself; a stale name left by one that has ended
// does not, and its window may be gone: reading from it then fails, which
// requestsSucceed catches, and that too means no window manager runs.
bool windowManagerRuns(Display *display, Window root) {
    const Window check = checkWindow(display, root);
    if (check == None) {
        return false;
    }
    std::vector<unsigned long> self;
    return requestsSucceed(display,
                           [&] { self = property(display, check, WM_CHECK, XA_WINDOW); }) &&
           !self.empty() && self[0] == check;
}

} // namespace

bool windowManagerOffersFullScreen() {
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    if (!windowManagerRuns(display, root)) {
        return false;
    }
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    const std::vector<unsigned long> supported = property(display, root, "_NET_SUPPORTED", XA_ATOM);
    return fullScreen != None &&
           std::find(supported.begin(), supported.end(), fullScreen) != supported.end();
}

void forgetStaleWindowManager(const std::string &displayName) {
    Display *display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (display == nullptr) {
        return;
    }
    // With the server grabbed, no window manager can start and name its
    // window between the look and the removal.
    XGrabServer(display);
    const Window root = DefaultRootWindow(display);
    const Window check = checkWindow(display, root);
    XWindowAttributes attributes{};
    if (check != None &&
        !requestsSucceed(display, [&] { XGetWindowAttributes(display, check, &attributes); })) {
        XDeleteProperty(display, root, XInternAtom(display, WM_CHECK, False));
    }
    XUngrabServer(display);
    XCloseDisplay(display);
}

void setWindowClass(const char *name) {
    Display *display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    // GLUT maps the window as it creates it, so the class comes after the
    // map. ICCCM would have the window withdrawn for the change, but a
    // withdrawal right after a window manager has framed the window races
    // that window manager's own handling of the first map: twm, on a busy
    // machine, then mapped the window again outside its frame or destroyed
    // the frame with the window inside. The class is set on the mapped
    // window instead; a window manager that reads it only when it frames a
    // window misses it, which costs a launcher's grouping, not the window.

    // Xlib takes non-const strings but only reads them.
    XClassHint hint;
    hint.res_name = const_cast<char *>(name);
    hint.res_class = const_cast<char *>(name);
    XSetClassHint(display, window, &hint);
    XFlush(display);
}
