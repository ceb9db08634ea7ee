// A window manager that a test drives step by step on a connection of its
// own: it frames the windows that ask to be mapped, and hides, shows, lets go
// and frames them again as window managers do.
#pragma once

#include <functional>

#include <X11/Xlib.h>

#include "tests/e2e/process.h"

namespace e2e {

class TestWindowManager {
  public:
    // Takes over display :display's root window; running() says whether it could.
    explicit TestWindowManager(int display);
    ~TestWindowManager();
    TestWindowManager(const TestWindowManager &) = delete;
    TestWindowManager &operator=(const TestWindowManager &) = delete;

    bool running() const { return running_; }

    // Handles the events that have come, and those that come, until done()
    // holds (true) or the deadline passes (false). A window that asks to be
    // mapped is put in a frame at (0, 0) and mapped; one that its client
    // unmaps is let go (withdrawn, as ICCCM has it), and one that is gone is
    // forgotten.
    bool handleEventsUntil(const std::function<bool()> &done, Milliseconds deadline);

    // The window framed last, None before the first.
    Window framed() const { return client_; }
    // How many times clients unmapped their framed windows.
    int unmapsByClients() const { return unmapsByClients_; }

    // What the window manager does to the framed window of its own accord:
    // hides it (iconifies), shows it again, lets it go mapped (as when the
    // window manager ends), and frames it again.
    void hide();
    void show();
    void letGo();
    void frameAgain();

  private:
    void handle(const XEvent &event);
    void frame(Window client);
    void setState(long state);

    Display *connection_ = nullptr;
    XErrorHandler previousHandler_ = nullptr;
    bool running_ = false;
    Window client_ = None;
    Window frame_ = None;
    // Unmaps of the framed window that the window manager made itself.
    int ownUnmaps_ = 0;
    int unmapsByClients_ = 0;
};

} // namespace e2e
