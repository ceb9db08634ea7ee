// Full screen where no window-system file knows better: GLUT's own; no
// window class to set.
#include "platform/window_manager.h"

bool windowManagerOffersFullScreen() {
    return true;
}

void forgetStaleWindowManager(const std::string &) {}

void setWindowClass(const char *) {}
