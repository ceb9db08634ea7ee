// The viewer's log: one line per message on standard error.
#pragma once

// Writes "YYYY-MM-DD HH:MM:SS.mmm parallax-viewer[PID] message" and a line
// feed, where message is the printf-style format filled with the arguments.
void logMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
