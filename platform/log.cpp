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

// The length of the UTF-8 sequence of a printable character that starts
// text, or 0 when it starts with a control character, an ASCII backslash
// or a byte that does not begin such a sequence.
std::size_t printableSequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return lead >= 0x20 && lead != 0x7f && lead != '\\' ? 1 : 0;
    }
    // The range of the second byte and the number of bytes, by lead byte;
    // the ranges leave out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    std::size_t length = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        if (lead == 0xc2) {
            low = 0xa0; // U+0080 to U+009F are the C1 controls
        }
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) {
            return 0;
        }
    }
    return length;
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

std::string escapeForLog(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        if (const std::size_t length = printableSequenceLength(text)) {
            escaped.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        switch (byte) {
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        default: {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            escaped += hex;
        }
        }
    }
    return escaped;
}

void logMessage(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    int length = vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);

    std::string message;
    if (length > 0) {
        message.resize(static_cast<size_t>(length) + 1);
        vsnprintf(&message[0], message.size(), format, args);
        message.resize(static_cast<size_t>(length));
    }
    va_end(args);
    const std::string line = linePrefix() + escapeForLog(message) + '\n';
    // The whole line in one write, so that lines from other processes or
    // threads sharing the stream never interleave mid-line.
    writeAll(line);
}
