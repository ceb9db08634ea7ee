// Child processes for the e2e harness: fork/exec without a shell, deadlines, stopping by id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Descriptors a child gets; -1 leaves its own in place.
struct ChildIo {
    int output = -1; // standard output
    int errors = -1; // standard error
    int extra = -1;  // passed on as descriptor extraNumber
    int extraNumber = 3;
};

// This process's environment, as "NAME=value" entries.
std::vector<std::string> currentEnvironment();

// fork/exec of arguments[0], looked up in PATH, with exactly this environment
// and standard input from /dev/null; -1 when fork fails.
pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            const ChildIo &io, const std::string &workingDirectory);

// Appends what fd yields until end of file; false at the deadline.
bool readAll(int fd, std::string &text, Clock::time_point deadline);

// The child's exit status, or 128 + signal; nothing while it runs at the deadline.
std::optional<int> reap(pid_t pid, Clock::time_point deadline);

// SIGTERM, a grace period, then SIGKILL; reaps the child. Ignores pid <= 0.
void stop(pid_t pid);

// Runs a helper to its end with its standard error appended to errorLog; its
// standard output when it exits with 0 before the deadline.
std::optional<std::string> runCommand(const std::vector<std::string> &arguments,
                                      const std::vector<std::string> &environment,
                                      const std::string &errorLog, Milliseconds deadline);

// How a program that ran to its end went.
struct Outcome {
    std::optional<int> status; // nothing when it was stopped at the deadline
    std::string output;        // standard output
    std::string errors;        // standard error
};

// Runs a program with this environment in workingDirectory (empty: this
// process's), collecting both of its outputs as they come; stops it at the
// deadline.
Outcome runToEnd(const std::vector<std::string> &arguments,
                 const std::vector<std::string> &environment, Milliseconds deadline,
                 const std::string &workingDirectory = "");

// O_WRONLY | O_CREAT | O_CLOEXEC | flags, mode 0644.
int openForWriting(const std::string &path, int flags);

bool deadlinePassed(Clock::time_point deadline);
// The interval of every polling loop in the harness.
void sleepBriefly();

} // namespace e2e
