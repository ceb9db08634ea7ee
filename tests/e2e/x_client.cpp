// Other X clients' requests for the e2e tests, each on a connection of its own.
#include "tests/e2e/x_client.h"

#include <X11/Xatom.h>

#include <functional>

namespace e2e {

namespace {

bool failed = false;

} // namespace

int noteXError(Display *, XErrorEvent *) {
    failed = true;
    return 0;
}

bool xErrorNoted() {
    const bool noted = failed;
    failed = false;
    return noted;
}

namespace {

// Runs requests on a new connection to :display and waits for them to be
// carried out; false when the display cannot be opened or a request failed.
bool onDisplay(int display, const std::function<bool(Display *)> &requests) {
    Display *connection = XOpenDisplay((":" + std::to_string(display)).c_str());
    if (connection == nullptr) {
        return false;
    }
    xErrorNoted();
    XErrorHandler previous = XSetErrorHandler(noteXError);
    bool done = requests(connection);
    XSync(connection, False);
    done = done && !xErrorNoted();
    XSetErrorHandler(previous);
    XCloseDisplay(connection);
    return done;
}

Window windowId(const std::string &window) {
    return static_cast<Window>(std::stoul(window));
}

Atom atom(Display *display, const char *name) {
    return XInternAtom(display, name, False);
}

} // namespace

bool sendDeleteWindow(int display, const std::string &window) {
    return onDisplay(display, [&](Display *connection) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = windowId(window);
        event.xclient.message_type = atom(connection, "WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(atom(connection, "WM_DELETE_WINDOW"));
        event.xclient.data.l[1] = CurrentTime;
        return XSendEvent(connection, windowId(window), False, NoEventMask, &event) != 0;
    });
}

bool destroyWindow(int display, const std::string &window) {
    return onDisplay(display, [&](Display *connection) {
        XDestroyWindow(connection, windowId(window));
        return true;
    });
}

bool leaveStaleWindowManagerName(int display) {
    return onDisplay(display, [](Display *connection) {
        const Window root = DefaultRootWindow(connection);
        const Window check = XCreateSimpleWindow(connection, root, 0, 0, 1, 1, 0, 0, 0);
        const Atom checkName = atom(connection, "_NET_SUPPORTING_WM_CHECK");
        XChangeProperty(connection, root, checkName, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&check), 1);
        XChangeProperty(connection, check, checkName, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&check), 1);
        const Atom supported[] = {atom(connection, "_NET_WM_STATE"),
                                  atom(connection, "_NET_WM_STATE_FULLSCREEN")};
        XChangeProperty(connection, root, atom(connection, "_NET_SUPPORTED"), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(supported), 2);
        XDestroyWindow(connection, check);
        return true;
    });
}

bool windowManagerRuns(int display) {
    return onDisplay(display, [](Display *connection) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(connection, DefaultRootWindow(connection), &attributes) &&
               (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    });
}

bool reparented(int display, const std::string &window) {
    return onDisplay(display, [&](Display *connection) {
        Window root = None;
        Window parent = None;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(connection, windowId(window), &root, &parent, &children, &count)) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        return parent != root;
    });
}

} // namespace e2e
