// What the display's window manager does for the viewer's window.
#pragma once

// Whether a window manager runs on the current GL context's display and
// offers full screen through _NET_WM_STATE_FULLSCREEN (which freeglut's
// glutFullScreen then uses); false without a current context.
bool windowManagerOffersFullScreen();
