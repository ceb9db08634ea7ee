// What the display's window manager does for the viewer's window.
#pragma once

// Whether glutFullScreen can be relied on. On X11 (platform/x11/): whether a
// window manager runs on the current GL context's display and offers full
// screen through _NET_WM_STATE_FULLSCREEN, which freeglut then uses; false
// without a current context. On other window systems (platform/generic/)
// GLUT does it itself: true.
bool windowManagerOffersFullScreen();

// Names the current GL context's window for the window manager and the
// desktop's launchers: on X11, WM_CLASS with name as both its instance and
// its class, which a desktop entry's StartupWMClass matches (a mapped window
// is withdrawn for it and mapped again). Nothing on other window systems.
void setWindowClass(const char *name);
