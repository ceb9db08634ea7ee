// The viewer's log: timestamped lines on standard error.
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include <unistd.h>

namespace {

// "YYYY-MM-DD HH:MM:SS.mmm parallax-viewer[PID] ", local time.
std::string linePrefix() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char date[32];
    strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    char prefix[96];
    snprintf(prefix, sizeof prefix, "%s.%03ld parallax-viewer[%ld] ", date, now.tv_nsec / 1000000,
             static_cast<long>(getpid()));
    return prefix;
}

void writeAll(const std::string &text) {
    const char *rest = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(STDERR_FILENO, rest, left);
        if (written <= 0)
            return;
        rest += written;
        left -= static_cast<size_t>(written);
    }
}

} // namespace

void logMessage(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    int length = vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);

    std::string line = linePrefix();
    if (length > 0) {
        size_t start = line.size();
        line.resize(start + static_cast<size_t>(length) + 1);
        vsnprintf(&line[start], static_cast<size_t>(length) + 1, format, args);
        line.resize(start + static_cast<size_t>(length));
    }
    va_end(args);
    line += '\n';
    // The whole line in one write, so that lines from other processes or
    // threads sharing the stream never interleave mid-line.
    writeAll(line);
}
