// The viewer's log: one line per message on standard error.
#pragma once

#include <string>
#include <string_view>

// Writes "YYYY-MM-DD HH:MM:SS.mmm parallax-viewer[PID] message" and a line
// feed, where message is the printf-style format filled with the arguments
// and then escaped as escapeForLog does, so that one message is always one
// line whatever the paths and names in it hold.
void logMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));

// text with what could break or disguise a log line written C-style: line
// feed, carriage return and tab as \n, \r and \t, a backslash as \\, and
// the bytes of every other control character (C1 ones, U+0080 to U+009F,
// too) and every byte that is not part of valid UTF-8 as \xNN. Printable
// UTF-8 is kept as it is.
std::string escapeForLog(std::string_view text);
