// Naming the calling thread, so that tools that list a process's threads
// (top -H, /proc/PID/task/TID/comm) tell the viewer's own apart.
#pragma once

// Names the calling thread, up to 15 characters; where the system cannot,
// the thread keeps the process's name.
void nameThisThread(const char *name);
