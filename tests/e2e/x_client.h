// What other X clients do to the viewer's window and display, through Xlib:
// a window manager's close, another program destroying the window, a window
// manager that ended and left its name behind.
#pragma once

#include <string>

namespace e2e {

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
