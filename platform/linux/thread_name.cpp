// Naming the calling thread on Linux: its comm, as /proc shows it.
#include "platform/thread_name.h"

#include <pthread.h>

void nameThisThread(const char *name) {
    pthread_setname_np(pthread_self(), name);
}
