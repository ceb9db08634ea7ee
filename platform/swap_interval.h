// Synchronising buffer swaps with the display's refresh.
#pragma once

// Sets the swap interval of the current context. On X11 (platform/x11/)
// through whichever of GLX_EXT_swap_control, GLX_MESA_swap_control or
// GLX_SGI_swap_control the display offers. True when it was set (and, where
// the extension can say, reads back as set); false where none is offered, no
// context is current, or on other window systems (platform/generic/). A
// negative interval counts as 0.
bool setSwapInterval(int interval);
