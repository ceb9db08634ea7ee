// What the display's window manager does for the viewer's window.
#pragma once

// Whether glutFullScreen can be relied on. On X11 (platform/x11/): whether a
// window manager runs on the current GL context's display and offers full
// screen through _NET_WM_STATE_FULLSCREEN, which freeglut then uses; false
// without a current context. On other window systems (platform/generic/)
// GLUT does it itself: true.
bool windowManagerOffersFullScreen();
