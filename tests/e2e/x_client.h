// What other X clients do to the viewer's window and display, through Xlib:
// a window manager's close, another program destroying the window, a window
// manager that ended and left its name behind.
#pragma once

#include <string>

#include <X11/Xlib.h>

namespace e2e {

// An X error handler for the tests' own connections that notes the error
// instead of ending the process, as Xlib's own does: their requests may fail
// as answers (a window gone, the root's children already redirected).
int noteXError(Display *display, XErrorEvent *error);
// Whether noteXError has noted an error since the last call; clears the note.
bool xErrorNoted();

// Each opens its own connection to display :display and waits for the X
// server to have carried the request out; false when it failed. window is
// an X window id in decimal, as xdotool prints it.

// Asks the window to close as a window manager's close button does: the
// WM_DELETE_WINDOW message of the WM_PROTOCOLS the window takes part in.
bool sendDeleteWindow(int display, const std::string &window);

bool destroyWindow(int display, const std::string &window);

// Names a window on the root window as a window manager's check window
// (_NET_SUPPORTING_WM_CHECK), with full screen among what it supports, and
// destroys that window: what a window manager that was killed leaves behind.
bool leaveStaleWindowManagerName(int display);

// Whether a client (a window manager) redirects the root window's children.
bool windowManagerRuns(int display);

// Whether a window manager has put the window in a frame of its own.
bool reparented(int display, const std::string &window);

} // namespace e2e
