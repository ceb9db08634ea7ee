// Parsing the log's lines for the tests.
#include "tests/log_lines.h"

#include <regex>
#include <sstream>

namespace {

std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

std::optional<LogLine> parseLogLine(const std::string &line) {
    static const std::regex pattern(
        R"((\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\.\d{3} parallax-viewer\[(\d+)\] (.*))");
    std::smatch match;
    if (!std::regex_match(line, match, pattern))
        return std::nullopt;
    LogLine parsed{};
    parsed.time.tm_year = std::stoi(match[1]) - 1900;
    parsed.time.tm_mon = std::stoi(match[2]) - 1;
    parsed.time.tm_mday = std::stoi(match[3]);
    parsed.time.tm_hour = std::stoi(match[4]);
    parsed.time.tm_min = std::stoi(match[5]);
    parsed.time.tm_sec = std::stoi(match[6]);
    parsed.time.tm_isdst = -1;
    parsed.pid = std::stol(match[7]);
    parsed.message = match[8];
    return parsed;
}

std::optional<std::vector<std::string>> logMessages(const std::string &text) {
    if (!text.empty() && text.back() != '\n')
        return std::nullopt;
    std::vector<std::string> messages;
    for (const std::string &line : splitLines(text)) {
        const std::optional<LogLine> parsed = parseLogLine(line);
        if (!parsed)
            return std::nullopt;
        messages.push_back(parsed->message);
    }
    return messages;
}

std::vector<std::string> logMessagesOf(const std::string &text, long pid) {
    std::vector<std::string> messages;
    for (const std::string &line : splitLines(text)) {
        const std::optional<LogLine> parsed = parseLogLine(line);
        if (parsed && parsed->pid == pid)
            messages.push_back(parsed->message);
    }
    return messages;
}

std::vector<std::string> commandWords(const std::string &line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}
