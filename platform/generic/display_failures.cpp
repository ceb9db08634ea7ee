// Display failures where no window-system file knows better: GLUT's errors,
// which platform/window_system.cpp catches, are all there is.
#include "platform/window_system.h"

void catchDisplayFailures() {}

void endIfWindowDestroyed() {}
