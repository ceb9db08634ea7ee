// Reading what the log wrote: lines "YYYY-MM-DD HH:MM:SS.mmm parallax-viewer[PID] message".
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

struct LogLine {
    std::tm time; // local time to the second, tm_isdst -1 for mktime
    long pid;
    std::string message;
};

// One line without its line feed; nothing when it lacks the log's prefix.
std::optional<LogLine> parseLogLine(const std::string &line);

// The messages of text, every line of which the log wrote: nothing when a
// line lacks the prefix or the text does not end with a line feed.
std::optional<std::vector<std::string>> logMessages(const std::string &text);

// The messages of the lines of text that the log of process pid wrote, in
// order; other lines (another process's, a library's) are passed over.
std::vector<std::string> logMessagesOf(const std::string &text, long pid);

// The words of a command line the log gave, split at blanks: for arguments
// that need no quotes.
std::vector<std::string> commandWords(const std::string &line);
