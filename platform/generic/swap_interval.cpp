// The swap interval where no window-system file sets it: left as the GL has it.
#include "platform/swap_interval.h"

bool setSwapInterval(int) {
    return false;
}
