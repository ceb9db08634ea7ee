// Naming the calling thread where there is no portable way to: nothing.
#include "platform/thread_name.h"

void nameThisThread(const char *) {}
