// Full screen where no window-system file knows better: GLUT's own.
#include "platform/window_manager.h"

bool windowManagerOffersFullScreen() {
    return true;
}

void forgetStaleWindowManager(const std::string &) {}
