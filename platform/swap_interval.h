// Synchronising buffer swaps with the display's refresh.
#pragma once

// Sets the swap interval of the current context. On X11 (platform/x11/)
// through whichever of GLX_EXT_swap_control, GLX_MESA_swap_control or
// GLX_SGI_swap_control the display offers; does nothing where none is
// offered, where no context is current, and on other window systems
// (platform/generic/). A negative interval counts as 0.
void setSwapInterval(int interval);
