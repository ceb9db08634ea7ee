// The X screen of the current GLX context.
#pragma once

#include <epoxy/glx.h>

// The screen the context was made for; the display's default screen when
// the GL does not say.
int glxContextScreen(Display *display, GLXContext context);
