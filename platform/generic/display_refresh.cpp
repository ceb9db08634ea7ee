// The refresh rate where no window-system file reads it: unknown.
#include "platform/display_refresh.h"

double displayRefreshRate() {
    return 0.0;
}
