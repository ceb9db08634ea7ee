// What the display's window manager does for the viewer's window.
#pragma once

#include <string>

// Whether glutFullScreen can be relied on. On X11 (platform/x11/): whether a
// window manager runs on the current GL context's display and offers full
// screen through _NET_WM_STATE_FULLSCREEN, which freeglut then uses; false
// without a current context. On other window systems (platform/generic/)
// GLUT does it itself: true.
bool windowManagerOffersFullScreen();

// Before GLUT opens displayName (empty: the default display). On X11: where
// the root window names a window manager's check window that no longer
// exists (a window manager that was killed leaves it behind), removes that
// name, as no window manager runs; GLUT would otherwise fail on it and end
// the process. Nothing when the display cannot be opened (GLUT then says
// so) or on other window systems.
void forgetStaleWindowManager(const std::string &displayName);

// Names the current GL context's window for the window manager and the
// desktop's launchers: on X11, WM_CLASS with name as both its instance and
// its class, which a desktop entry's StartupWMClass matches (set on the
// window as it is, mapped: see the reason there). Nothing on other window
// systems.
void setWindowClass(const char *name);
