// The test's own window manager: taking over the root window, framing, hiding, letting go.
#include "tests/e2e/test_window_manager.h"

#include <string>

#include <X11/Xutil.h>

#include "tests/e2e/x_client.h"

namespace e2e {

TestWindowManager::TestWindowManager(int display)
    : connection_(XOpenDisplay((":" + std::to_string(display)).c_str())) {
    if (connection_ == nullptr) {
        return;
    }
    // Requests about a window its client has just destroyed fail; a window
    // manager goes on.
    previousHandler_ = XSetErrorHandler(noteXError);
    xErrorNoted();
    // Only one client may redirect the root window's children: the window manager.
    XSelectInput(connection_, DefaultRootWindow(connection_),
                 SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(connection_, False);
    running_ = !xErrorNoted();
}

TestWindowManager::~TestWindowManager() {
    if (connection_ != nullptr) {
        XCloseDisplay(connection_);
        XSetErrorHandler(previousHandler_);
    }
}

bool TestWindowManager::handleEventsUntil(const std::function<bool()> &done,
                                          Milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    while (true) {
        while (XPending(connection_) > 0) {
            XEvent event;
            XNextEvent(connection_, &event);
            handle(event);
        }
        XFlush(connection_);
        if (done()) {
            return true;
        }
        if (deadlinePassed(end)) {
            return false;
        }
        sleepBriefly();
    }
}

void TestWindowManager::handle(const XEvent &event) {
    const Window root = DefaultRootWindow(connection_);
    switch (event.type) {
    case MapRequest:
        if (event.xmaprequest.window == client_ && frame_ != None) {
            show();
        } else {
            frame(event.xmaprequest.window);
        }
        break;
    case ConfigureRequest: {
        // Granted as asked, stacking aside.
        const XConfigureRequestEvent &request = event.xconfigurerequest;
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        const unsigned int asked = static_cast<unsigned int>(request.value_mask) &
                                   (CWX | CWY | CWWidth | CWHeight | CWBorderWidth);
        XConfigureWindow(connection_, request.window, asked, &changes);
        if (request.window == client_ && frame_ != None) {
            XConfigureWindow(connection_, frame_, asked & (CWWidth | CWHeight), &changes);
        }
        break;
    }
    case UnmapNotify:
        // Reported through a frame, the window manager's own unmaps included;
        // a synthetic one (ICCCM's withdrawal notice to the root) follows a
        // real one.
        if (event.xunmap.send_event || event.xunmap.event == root ||
            event.xunmap.window != client_) {
            break;
        }
        if (ownUnmaps_ > 0) {
            --ownUnmaps_;
            break;
        }
        ++unmapsByClients_;
        if (event.xunmap.event == frame_) {
            // The client withdrew the window: back to the root, frame gone.
            setState(WithdrawnState);
            XReparentWindow(connection_, client_, root, 0, 0);
            XRemoveFromSaveSet(connection_, client_);
            XDestroyWindow(connection_, frame_);
            frame_ = None;
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == client_) {
            if (frame_ != None) {
                XDestroyWindow(connection_, frame_);
            }
            client_ = None;
            frame_ = None;
        }
        break;
    }
}

void TestWindowManager::frame(Window client) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(connection_, client, &attributes)) {
        return;
    }
    frame_ = XCreateSimpleWindow(connection_, DefaultRootWindow(connection_), 0, 0,
                                 static_cast<unsigned int>(attributes.width),
                                 static_cast<unsigned int>(attributes.height), 0, 0, 0);
    XSelectInput(connection_, frame_, SubstructureRedirectMask | SubstructureNotifyMask);
    // Should this connection end, the window goes back to the root, mapped.
    XAddToSaveSet(connection_, client);
    XReparentWindow(connection_, client, frame_, 0, 0);
    client_ = client;
    show();
}

void TestWindowManager::setState(long state) {
    const Atom wmState = XInternAtom(connection_, "WM_STATE", False);
    const long value[2] = {state, static_cast<long>(None)};
    XChangeProperty(connection_, client_, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(value), 2);
}

void TestWindowManager::hide() {
    ++ownUnmaps_;
    XUnmapWindow(connection_, client_);
    XUnmapWindow(connection_, frame_);
    setState(IconicState);
    XSync(connection_, False);
}

void TestWindowManager::show() {
    setState(NormalState);
    XMapWindow(connection_, client_);
    XMapWindow(connection_, frame_);
    XSync(connection_, False);
}

void TestWindowManager::letGo() {
    // Moving a mapped window to the root unmaps it from its frame first.
    ++ownUnmaps_;
    XReparentWindow(connection_, client_, DefaultRootWindow(connection_), 0, 0);
    XRemoveFromSaveSet(connection_, client_);
    XDestroyWindow(connection_, frame_);
    frame_ = None;
    XSync(connection_, False);
}

void TestWindowManager::frameAgain() {
    frame(client_);
}

} // namespace e2e
